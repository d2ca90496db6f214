/*
 * Loads a JSON document within size and depth limits, then checks single values for type and
 * range. The usual path is ReadFile, Parse, then Object for a view of the root, whose typed reads
 * come back to the checks here. Problems are collected in errors_ instead of thrown, so one pass
 * can report many of them; TakeErrorLines hands them over as text. A value check that fails
 * records an error, returns false and leaves its output as it was.
 */
#include "engine/system/JsonReader.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/system/JsonObject.hpp"

namespace engine {
namespace {

// What a number out of `range` should have been, as "must ...". A top of a million or more is only there to
// catch the absurd, so it is left unsaid.
std::string DescribeRange(NumberRange range) {
    // A minimum of 0 and a maximum of 1 give "must be from 0 to 1"; with aboveMin set they give
    // "must be positive and at most 1". A minimum of 0 with a maximum of 1e6 gives "must not be
    // negative".
    const bool capped = range.max < 1e6;
    const std::string upTo = capped ? " and at most " + JsonReader::Describe(range.max) : "";
    if (range.aboveMin) {
        return (range.min == 0.0 ? std::string("must be positive")
                                 : "must be above " + JsonReader::Describe(range.min)) +
               upTo;
    }
    if (range.min == 0.0 && !capped) return "must not be negative";
    return "must be from " + JsonReader::Describe(range.min) + " to " + JsonReader::Describe(range.max);
}

// The library's parse errors say what went wrong in its own words; the three that authors meet most get plain
// ones, the rest keep the library's.
std::string DescribeParseError(const Json::parse_error& error, std::size_t textSize) {
    const std::string what = error.what();
    const std::string at = " (byte " + std::to_string(error.byte) + ")";
    // Tested before the length, because a broken byte at the very end of the text would otherwise
    // be reported as a cut-off file.
    if (what.find("UTF-8") != std::string::npos) return "is not UTF-8 text" + at;
    // Cut off inside a string the library speaks of a missing quote; what counts is that the text ran out.
    if (error.byte >= textSize || what.find("unexpected end of input") != std::string::npos) {
        return "ends too early, as if cut off" + at;
    }
    return "is not valid JSON: " + what;
}

}  // namespace

JsonReader::JsonReader(std::string file) : file_(std::move(file)) {}

bool JsonReader::ReadFile(const std::filesystem::path& path, std::string& text) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    std::ifstream stream(path, std::ios::binary);
    // The error code has to be looked at before the size: a failed file_size returns the largest
    // value its type holds, and a missing file would then be reported as too large.
    if (error || !stream) {
        Error("", "cannot be read");
        return false;
    }
    if (size > kMaxDocumentBytes) {
        Error("", "is " + std::to_string(size) + " bytes, more than the " + std::to_string(kMaxDocumentBytes) +
                      " a content file may have");
        return false;
    }
    std::ostringstream contents;
    contents << stream.rdbuf();
    // The source stream is tested, not `contents`: inserting an empty buffer sets the fail bit on
    // `contents`, though an empty file was read correctly. Its empty text is then turned down by
    // Parse.
    if (stream.bad()) {
        Error("", "cannot be read");
        return false;
    }
    text = std::move(contents).str();
    return true;
}

bool JsonReader::Parse(std::string_view text, Json& out) {
    // Repeated here because text can reach Parse without having gone through ReadFile.
    if (text.size() > kMaxDocumentBytes) {
        Error("", "is " + std::to_string(text.size()) + " bytes, more than the " + std::to_string(kMaxDocumentBytes) +
                      " a content file may have");
        return false;
    }
    // Nesting is bounded before anything walks the tree, so no reader can be driven arbitrarily deep.
    bool tooDeep = false;
    // Once tooDeep is set, the callback returns false for everything that follows, so the parser
    // discards it instead of building it. The parser still runs on through the text, so a document
    // that is both too deep and malformed later on is reported as malformed.
    const Json::parser_callback_t depthLimit = [&tooDeep](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
    };
    try {
        out = Json::parse(text.begin(), text.end(), depthLimit);
    } catch (const Json::parse_error& error) {
        Error("", DescribeParseError(error, text.size()));
        return false;
    } catch (const Json::out_of_range& error) {
        // The parser throws this one for a number that no double holds ("1e400").
        Error("", std::string("has a number too large to hold: ") + error.what());
        return false;
    }
    if (tooDeep) {
        // The discarding leaves a tree with parts cut out, so it is replaced by null and the
        // caller cannot mistake it for the document.
        out = Json();
        Error("", "nests deeper than " + std::to_string(kMaxDepth) + " levels");
        return false;
    }
    return true;
}

void JsonReader::Error(std::string field, std::string message) {
    errors_.push_back(ContentError{file_, std::move(field), std::move(message)});
}

// Clears the list as it hands it over, so a second call returns just the errors recorded since the
// first.
std::vector<std::string> JsonReader::TakeErrorLines() {
    std::vector<std::string> lines;
    lines.reserve(errors_.size());
    for (const ContentError& error : errors_) lines.push_back(error.ToString());
    errors_.clear();
    return lines;
}

// An empty path stands for the root and gets no leading dot: "" and "items" give "items", "items"
// and "a" give "items.a". A dot inside a key is not escaped.
std::string JsonReader::Key(std::string_view path, std::string_view key) {
    std::string joined(path);
    if (!joined.empty()) joined.push_back('.');
    joined.append(key);
    return joined;
}

std::string JsonReader::Index(std::string_view path, std::size_t index) {
    std::string indexed(path);
    indexed.push_back('[');
    indexed.append(std::to_string(index));
    indexed.push_back(']');
    return indexed;
}

// %g keeps six significant digits, so 0.5 stays "0.5" and 1234567 becomes "1.23457e+06". A value
// barely outside a range can thus print the same as the limit: 1.0000001 prints as "1". The
// longest results fit the buffer with room to spare.
std::string JsonReader::Describe(double number) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", number);
    return buffer;
}

// Keys must match exactly, including case. A value that is no object is passed over without an
// error here; Object is the call that reports it.
void JsonReader::OnlyKnown(const Json& object, const std::string& path, std::initializer_list<std::string_view> keys) {
    if (!object.is_object()) return;
    for (const auto& item : object.items()) {
        if (std::find(keys.begin(), keys.end(), item.key()) == keys.end())
            Error(Key(path, item.key()), "unknown field");
    }
}

std::string JsonReader::Quote(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.push_back('"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

JsonObject JsonReader::Object(const Json& value, std::string path) {
    if (!IsObject(value, path)) return JsonObject(*this);
    return JsonObject(*this, value, std::move(path));
}

// The library names integers and fractions alike "number", so 1.5 in an integer field reads
// "expected an integer, found number".
void JsonReader::Expected(const std::string& field, std::string_view what, const Json& value) {
    std::string message = "expected ";
    message.append(what);
    message.append(", found ");
    message.append(value.type_name());
    Error(field, std::move(message));
}

bool JsonReader::IsObject(const Json& value, const std::string& field) {
    if (value.is_object()) return true;
    Expected(field, "an object", value);
    return false;
}

bool JsonReader::Int(const Json& value, const std::string& field, int& out, IntRange range) {
    // The test goes by how the number was written: 3 passes, while 3.0 is parsed as floating point
    // and rejected.
    if (!value.is_number_integer()) {
        Expected(field, "an integer", value);
        return false;
    }
    // Unsigned values beyond the signed range are out of any range a field allows.
    const bool huge = value.is_number_unsigned() && value.get<unsigned long long>() > 0x7fffffffffffffffULL;
    // Without the `huge` case, 18446744073709551615 would convert to -1 and could pass a range
    // that includes -1. The message uses dump(), so it shows the number as the document has it,
    // not the capped one.
    const long long number = huge ? 0x7fffffffffffffffLL : value.get<long long>();
    if (huge || number < range.min || number > range.max) {
        Error(field, "must be from " + std::to_string(range.min) + " to " + std::to_string(range.max) + ", is " +
                         value.dump());
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

bool JsonReader::Number(const Json& value, const std::string& field, double& out, NumberRange range) {
    if (!value.is_number()) {
        Expected(field, "a number", value);
        return false;
    }
    const double number = value.get<double>();
    // The comparisons are negated so that a NaN counts as too low. With aboveMin the minimum
    // itself is refused: for a minimum of 0, 0 fails with it and passes without it.
    const bool low = range.aboveMin ? !(number > range.min) : !(number >= range.min);
    if (!std::isfinite(number) || low || number > range.max) {
        Error(field, DescribeRange(range) + ", is " + JsonReader::Describe(number));
        return false;
    }
    out = number;
    return true;
}

bool JsonReader::Number(const Json& value, const std::string& field, float& out, NumberRange range) {
    double number = 0.0;
    // The range is tested on the double, before the value is rounded to float.
    if (!Number(value, field, number, range)) return false;
    out = static_cast<float>(number);
    return true;
}

bool JsonReader::Bool(const Json& value, const std::string& field, bool& out) {
    if (!value.is_boolean()) {
        Expected(field, "true or false", value);
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool JsonReader::String(const Json& value, const std::string& field, std::string& out, Emptiness emptiness) {
    if (!value.is_string()) {
        Expected(field, "a string", value);
        return false;
    }
    // get_ref throws when the type does not match, so it has to follow the is_string test. It
    // gives a reference into the document, and the text is copied once it is accepted.
    const std::string& text = value.get_ref<const std::string&>();
    if (text.empty() && emptiness == Emptiness::NotEmpty) {
        Error(field, "must not be empty");
        return false;
    }
    out = text;
    return true;
}

bool JsonReader::Point(const Json& value, const std::string& field, Vector2& out, NumberRange range) {
    if (!value.is_array() || value.size() != 2) {
        Error(field, std::string("expected [x, y], found ") + (value.is_array() ? "another array" : value.type_name()));
        return false;
    }
    double x = 0.0;
    double y = 0.0;
    // Both coordinates are read before either result is tested, so a point with two bad values
    // reports both, as "pos[0]" and "pos[1]" for a field "pos". The same range applies to each.
    const bool xOk = Number(value[0], Index(field, 0), x, range);
    const bool yOk = Number(value[1], Index(field, 1), y, range);
    if (!xOk || !yOk) return false;
    out = Vector2{static_cast<float>(x), static_cast<float>(y)};
    return true;
}

bool JsonReader::Colour(const Json& value, const std::string& field, Color& out) {
    Color colour;
    // The order matters: is_string must hold before get_ref may be called. Parsing goes into a
    // local colour, so a bad string cannot leave `out` half changed.
    if (!value.is_string() || !Color::FromHex(value.get_ref<const std::string&>().c_str(), colour)) {
        Error(field, std::string("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found ") +
                         (value.is_string() ? Quote(value.get_ref<const std::string&>()) : value.type_name()));
        return false;
    }
    out = colour;
    return true;
}

bool JsonReader::Array(const Json& value, const std::string& field, std::size_t maxSize) {
    if (!value.is_array()) {
        Expected(field, "an array", value);
        return false;
    }
    // The limit is inclusive: with a maxSize of 3, three elements pass and four are reported. An
    // empty array passes, and the elements themselves are left for the caller to check.
    if (value.size() > maxSize) {
        Error(field,
              "has " + std::to_string(value.size()) + " elements, at most " + std::to_string(maxSize) + " are allowed");
        return false;
    }
    return true;
}

}  // namespace engine

#pragma once
// Malformed copies of a real content file, for the loaders' tests: the faults every loader must reject with the
// file and the field named. Header only, so each test folder's binary can use it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/system/ContentError.hpp"

namespace contentfaults {

using nlohmann::json;

struct Fault {
    const char* what;
    std::string text;
    std::string field;    // "" for the document as a whole
    std::string message;  // part of the message
};

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

/// `valid` with one more member at the very start of its top object (the document must be an object).
inline std::string WithLeadingMember(const std::string& valid, const std::string& member) {
    const std::size_t brace = valid.find('{');
    return valid.substr(0, brace + 1) + member + "," + valid.substr(brace + 1);
}

/// The faults of the document itself: cut off, not UTF-8, a number no double holds.
inline std::vector<Fault> DocumentFaults(const std::string& valid) {
    return {
        {"truncated", valid.substr(0, valid.size() / 2), "", "ends too early"},
        {"invalid UTF-8", WithLeadingMember(valid, "\"caf\xC3\x28\": 1"), "", "is not UTF-8 text"},
        {"number too large", WithLeadingMember(valid, "\"x\": 1e400"), "", "a number too large"},
    };
}

/// `valid` with the value at JSON pointer `pointer` replaced (or added).
inline std::string With(const std::string& valid, const std::string& pointer, const json& value) {
    json document = json::parse(valid);
    document[json::json_pointer(pointer)] = value;
    return document.dump();
}

/// `valid` without the member at `pointer`.
inline std::string Without(const std::string& valid, const std::string& pointer) {
    json document = json::parse(valid);
    const json::json_pointer member(pointer);
    document[member.parent_pointer()].erase(member.back());
    return document.dump();
}

/// `valid` with the array at `pointer` grown to `count` copies of its first element.
inline std::string WithHugeArray(const std::string& valid, const std::string& pointer, std::size_t count) {
    json document = json::parse(valid);
    json& array = document[json::json_pointer(pointer)];
    const json first = array.at(0);
    array = json::array();
    for (std::size_t i = 0; i < count; ++i) array.push_back(first);
    return document.dump();
}

inline bool Matches(const engine::ContentError& error, const std::string& file, const Fault& fault) {
    return error.file == file && error.field == fault.field && error.message.find(fault.message) != std::string::npos;
}

/// Whether `errors` (ContentError records or "file: field: message" lines) hold the fault, named with `file`.
inline bool Reports(const std::vector<engine::ContentError>& errors, const std::string& file, const Fault& fault) {
    for (const engine::ContentError& error : errors) {
        if (Matches(error, file, fault)) return true;
    }
    return false;
}

inline bool Reports(const std::vector<std::string>& errors, const std::string& file, const Fault& fault) {
    const std::string start = fault.field.empty() ? file + ": " : file + ": " + fault.field + ": ";
    for (const std::string& line : errors) {
        if (line.rfind(start, 0) == 0 && line.find(fault.message) != std::string::npos) return true;
    }
    return false;
}

template <class Errors>
std::string Describe(const Errors& errors) {
    std::string text;
    for (const auto& error : errors) {
        if constexpr (std::is_same_v<std::decay_t<decltype(error)>, std::string>) {
            text += error + "\n";
        } else {
            text += error.ToString() + "\n";
        }
    }
    return text;
}

/// Runs `parse(text, file)` (giving a result with `errors`, and `loaded(result)` telling whether it gave a record)
/// on every fault: none may load, each must be reported with the file and field.
template <class Parse, class Loaded>
void ExpectRejected(const std::vector<Fault>& faults, const std::string& file, Parse parse, Loaded loaded) {
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        const auto result = parse(fault.text, file);
        EXPECT_FALSE(loaded(result));
        EXPECT_TRUE(Reports(result.errors, file, fault))
            << "expected " << fault.field << ": " << fault.message << "\ngot:\n"
            << Describe(result.errors);
    }
}

}  // namespace contentfaults

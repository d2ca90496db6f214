/*
 * Builds the complete WAV file in memory, a 44-byte header followed by the samples, and then
 * writes it in one go. The Put helpers append little-endian fields in the order the format fixes,
 * so the sequence of calls is the file layout. The target is replaced only by the final rename; a
 * failure before that leaves an existing clip as it was.
 */
#include "tools/synth/WavWriter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

#include "tools/synth/Recipe.hpp"

namespace synth {
namespace {

// RIFF is little-endian whatever the host is.
void Put16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::vector<char>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

// The array type accepts only four-character literals, and the closing zero is not copied.
void PutTag(std::vector<char>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WriteWav(const std::filesystem::path& file, const AudioBuffer& buffer, std::string& error) {
    const auto channels = static_cast<std::uint16_t>(buffer.channels);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(buffer.samples.size() * 2);
    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // The RIFF size leaves out the tag and the size field themselves: 44 - 8 = 36 header bytes
    // plus the data. One second of mono at 44100 Hz has 88200 data bytes, giving 88236.
    Put32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    Put32(bytes, 16);
    Put16(bytes, 1);  // PCM
    Put16(bytes, channels);
    Put32(bytes, kSampleRate);
    // Bytes per second; the next field is the bytes in one frame, 4 for stereo.
    Put32(bytes, kSampleRate * channels * 2u);
    Put16(bytes, static_cast<std::uint16_t>(channels * 2));
    Put16(bytes, 16);
    PutTag(bytes, "data");
    Put32(bytes, dataBytes);
    for (float s : buffer.samples) {
        // Clamping first keeps the result within 16 bits, since a louder sample would wrap round
        // to the opposite sign. Full scale is 32767 both ways, so -1 gives -32767.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }

    std::error_code ec;
    // The error code is not examined here: if the folder is still missing, opening the temporary
    // file fails and that is reported.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Write beside the target and rename, so an interrupted build never leaves a truncated clip that looks fresh.
    const std::filesystem::path temporary = file.string() + ".part";
    {
        // The enclosing block closes the stream before the rename, as some platforms refuse to
        // rename an open file.
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!stream) {
            error = file.string() + ": cannot write";
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        error = file.string() + ": cannot write (" + ec.message() + ")";
        return false;
    }
    return true;
}

}  // namespace synth

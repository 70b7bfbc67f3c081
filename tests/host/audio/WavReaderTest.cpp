/*
 * Checks host::readLinearPcmAudioFile against WAV files that WavBuilder assembles byte by byte and
 * writes into a temporary folder. Layouts it accepts must come back with their channel count, bit
 * depth, rate and the data chunk's bytes unchanged. Formats it cannot pass on as stored, and
 * damaged or absent files, must give an empty result. A data chunk that claims more than the file
 * holds is cut to the whole frames present. Every case rewrites the same "in.wav", so no case
 * depends on another's file.
 */
#include "host/audio/WavReader.h"

#include "tests/host/audio/SoundFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using soundfixtures::WavBuilder;
using soundfixtures::chunk;
using soundfixtures::pcmSamples;

// The reader returns bytes as a vector; turning them into a string lets them compare directly with
// WavBuilder::samples.
std::string toString(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// One file the reader must accept, with the channels, bits and rate it must report for it.
struct AcceptedCase {
    const char* name;
    WavBuilder wav;
    int channels;
    int bitsPerSample;
    std::uint32_t sampleRateHz;
};

TEST(WavReader, GivesFormatRateAndTheStoredBytesExactlyForEachLayout) {
    WavBuilder extensible;
    // 0xFFFE makes build() append the extensible part of the format chunk; subFormatTag keeps its
    // default of 1, so the sub-format is still PCM.
    extensible.formatTag = 0xFFFE;
    extensible.layout(2, 16, 32000, 5);
    WavBuilder oddChunkFirst;
    oddChunkFirst.layout(1, 8, 11025, 9);
    // The 3-byte "LIST" body gets a pad byte from chunk(), so the reader has to skip 3 + 1 bytes
    // to land on "junk" and then on "fmt ".
    oddChunkFirst.chunksBeforeFormat = chunk("LIST", "odd") + chunk("junk", std::string(4, 'x'));

    const std::vector<AcceptedCase> cases = {
        {"8-bit stereo", WavBuilder().layout(2, 8, 22050, 3), 2, 8, 22050},
        {"8-bit mono", WavBuilder().layout(1, 8, 8000, 7), 1, 8, 8000},
        {"16-bit mono", WavBuilder().layout(1, 16, 44100, 4), 1, 16, 44100},
        {"16-bit stereo", WavBuilder().layout(2, 16, 48000, 6), 2, 16, 48000},
        {"extensible PCM", extensible, 2, 16, 32000},
        {"other chunks with a pad byte first", oddChunkFirst, 1, 8, 11025},
    };
    testsupport::TempDir folder;
    for (const AcceptedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto audio = host::readLinearPcmAudioFile(folder.write("in.wav", c.wav.build()));
        ASSERT_TRUE(audio.has_value());
        EXPECT_EQ(audio->channels, c.channels);
        EXPECT_EQ(audio->bitsPerSample, c.bitsPerSample);
        EXPECT_EQ(audio->sampleRateHz, c.sampleRateHz);
        // The samples must come back as stored: 8-bit stays unsigned and 16-bit stays
        // little-endian.
        EXPECT_EQ(toString(audio->bytes), c.wav.samples);
    }
}

TEST(WavReader, RefusesWhatItCannotPassOnUnconverted) {
    // Starts from a valid 16-bit mono file of 8 frames and lets each case break one field.
    auto with = [](auto change) {
        WavBuilder wav;
        wav.layout(1, 16, 44100, 8);
        change(wav);
        return wav.build();
    };
    const std::string valid = with([](WavBuilder&) {});
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"24-bit", with([](WavBuilder& w) { w.layout(2, 24, 44100, 8); })},
        {"32-bit", with([](WavBuilder& w) { w.layout(1, 32, 44100, 8); })},
        {"big-endian RIFX", with([](WavBuilder& w) { w.riffId = "RIFX"; })},
        {"3 channels", with([](WavBuilder& w) { w.layout(3, 16, 44100, 8); })},
        {"0 channels", with([](WavBuilder& w) { w.channels = 0; })},
        {"float samples", with([](WavBuilder& w) { w.formatTag = 3; })},
        {"A-law samples", with([](WavBuilder& w) { w.layout(1, 8, 8000, 8).formatTag = 6; })},
        {"extensible float", with([](WavBuilder& w) {
             w.formatTag = 0xFFFE;
             w.subFormatTag = 3;
         })},
        {"no data chunk", with([](WavBuilder& w) { w.withDataChunk = false; })},
        {"data chunk without a whole frame", with([](WavBuilder& w) { w.samples = "x"; })},
        {"cut inside the format chunk", valid.substr(0, 30)},
        {"cut inside the RIFF header", valid.substr(0, 10)},
        {"not RIFF", "RIFF" + valid.substr(4, 4) + "AVI " + valid.substr(12)},
        {"empty", ""},
    };
    testsupport::TempDir folder;
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(host::readLinearPcmAudioFile(folder.write("in.wav", bytes)).has_value());
    }
    // A path that does not exist, and the folder itself, must also give no audio.
    EXPECT_FALSE(host::readLinearPcmAudioFile(folder.file("missing.wav")).has_value());
    EXPECT_FALSE(host::readLinearPcmAudioFile(folder.path()).has_value());
}

TEST(WavReader, ClipsADataChunkThatClaimsMoreThanTheFileHoldsToTheWholeFramesPresent) {
    testsupport::TempDir folder;
    WavBuilder wav;
    wav.layout(2, 16, 22050, 4);
    // Four frames of 2 channels at 2 bytes are 16 bytes; the 3 extra bytes are less than one
    // 4-byte frame.
    wav.samples += "abc";  // three bytes of a fifth frame, then the file ends
    // The claim is far beyond the 19 bytes present, so the reader must keep only the 16 bytes of
    // the 4 whole frames.
    wav.dataSizeClaim = 0xFFFFFFF0;

    const auto audio = host::readLinearPcmAudioFile(folder.write("cut.wav", wav.build()));
    ASSERT_TRUE(audio.has_value());
    EXPECT_EQ(toString(audio->bytes), pcmSamples(4, 2, 16));
}

} // namespace

/*
 * Checks readConvertedAudioFile against files written by the sound fixtures. Every container and
 * codec that is read must come back as 16-bit samples at the file's own rate and channel count.
 * Big-endian AIFF samples must arrive in machine order with their values unchanged. Files with
 * more than two channels, non-audio data, missing files and an empty path must all give no value.
 */
#include "host/audio/ConvertingAudioReader.h"

#include "tests/host/audio/SoundFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using soundfixtures::writeEncodedFile;

struct EncodedCase {
    const char* file;
    int format;
    int channels;
    int sampleRateHz;
};

// The frame count the decoder announces for the file (compressed formats may pad).
sf_count_t framesOf(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file) sf_close(file);
    return info.frames;
}

TEST(ConvertingAudioReader, DecodesCompressedAndOtherFilesTo16BitAtTheirOwnRateAndChannels) {
    const std::vector<EncodedCase> cases = {
        {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 22050},
        {"tone.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 2, 44100},
        {"tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 48000},
        {"tone.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, 11025},
        {"tone24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 32000},
    };
    testsupport::TempDir folder;
    for (const EncodedCase& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = folder.file(c.file);
        // Each file holds a quarter second: for example 22050 / 4 = 5512 frames for the Vorbis
        // case.
        ASSERT_TRUE(writeEncodedFile(path, c.format, c.channels, c.sampleRateHz, c.sampleRateHz / 4));
        const auto audio = host::readConvertedAudioFile(path);
        ASSERT_TRUE(audio.has_value());
        EXPECT_EQ(audio->bitsPerSample, 16);
        EXPECT_EQ(audio->channels, c.channels);
        EXPECT_EQ(audio->sampleRateHz, static_cast<std::uint32_t>(c.sampleRateHz));
        // Two bytes per sample times channels per frame: the FLAC case has 48000 / 4 = 12000
        // frames in stereo, so 48000 bytes.
        EXPECT_EQ(audio->bytes.size(), static_cast<std::size_t>(framesOf(path)) * 2 * c.channels);
    }
}

TEST(ConvertingAudioReader, BigEndianSamplesComeBackInMachineOrderUnchanged) {
    testsupport::TempDir folder;
    const std::string path = folder.file("tone.aiff");
    constexpr int kFrames = 300;
    ASSERT_TRUE(writeEncodedFile(path, SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, 8000, kFrames));

    const auto audio = host::readConvertedAudioFile(path);
    ASSERT_TRUE(audio.has_value());
    // 300 mono frames at two bytes each give 600 bytes, with no padding or header left in the
    // buffer.
    ASSERT_EQ(audio->bytes.size(), kFrames * sizeof(short));
    std::vector<short> samples(kFrames);
    std::memcpy(samples.data(), audio->bytes.data(), audio->bytes.size());
    // The expected ramp (i % 200) * 200 - 20000 gives -20000 at 0 and 200, 19800 at 199 and -200
    // at 299, so the checked indices straddle the wrap at 200.
    for (int i : {0, 1, 199, 200, 299}) {
        EXPECT_EQ(samples[i], static_cast<short>((i % 200) * 200 - 20000)) << "sample " << i;
    }
}

TEST(ConvertingAudioReader, RefusesMoreThanTwoChannelsAndWhatItCannotDecode) {
    testsupport::TempDir folder;
    const std::string threeChannels = folder.file("three.flac");
    // The three-channel FLAC writes fine; it is the reader that must turn it down.
    ASSERT_TRUE(writeEncodedFile(threeChannels, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 3, 22050, 100));

    EXPECT_FALSE(host::readConvertedAudioFile(threeChannels).has_value());
    // An ".ogg" name on plain text is not enough for the reader to return audio.
    EXPECT_FALSE(host::readConvertedAudioFile(folder.write("text.ogg", "not a sound at all")).has_value());
    EXPECT_FALSE(host::readConvertedAudioFile(folder.file("missing.mp3")).has_value());
    EXPECT_FALSE(host::readConvertedAudioFile("").has_value());
}

} // namespace

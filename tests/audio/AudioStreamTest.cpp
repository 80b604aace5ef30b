/*
 * Checks the sample queue between a writer and a reader, first on one thread and then on two.
 * Rising numbers serve as samples, so a lost, repeated or reordered one shows at once. Both tests
 * rely on the counts returned by Write and Read, which can be less than asked for.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <thread>
#include <vector>

#include "engine/audio/AudioStream.h"

namespace {

std::vector<std::int16_t> Ramp(int from, int count) {
    std::vector<std::int16_t> v(static_cast<size_t>(count));
    std::iota(v.begin(), v.end(), static_cast<std::int16_t>(from));
    return v;
}

// 100 frames of stereo: 200 samples of room.
TEST(AudioStreamTest, KeepsOrderAcrossTheWrapDropsWhatDoesNotFitAndPadsWithSilence) {
    engine::AudioStream stream(100, 2, 1.0f);
    EXPECT_EQ(stream.Write(Ramp(0, 150).data(), 150), 150u);
    std::vector<std::int16_t> out(120, -1);
    EXPECT_EQ(stream.Read(out.data(), out.size()), 120u);
    EXPECT_EQ(out, Ramp(0, 120));
    // 30 left; 170 of room: the write wraps round the end and the rest is dropped.
    EXPECT_EQ(stream.Write(Ramp(150, 250).data(), 250), 170u);
    EXPECT_EQ(stream.available(), 200u);
    out.assign(250, -1);
    EXPECT_EQ(stream.Read(out.data(), out.size()), 200u);
    EXPECT_EQ(std::vector<std::int16_t>(out.begin(), out.begin() + 200), Ramp(120, 200));
    EXPECT_EQ(std::vector<std::int16_t>(out.begin() + 200, out.end()), std::vector<std::int16_t>(50, 0));
}

TEST(AudioStreamTest, AWriterAndAReaderOnTwoThreadsSeeOneUnbrokenSequence) {
    engine::AudioStream stream(64, 1, 1.0f);
    // More than 16 bits can hold: both sides cast the same way, so the values wrap alike.
    constexpr int kTotal = 200000;
    std::thread writer([&] {
        for (int next = 0; next < kTotal;) {
            const std::int16_t sample = static_cast<std::int16_t>(next);
            // A full queue takes 0 samples, so next stays and the same sample is tried again.
            next += static_cast<int>(stream.Write(&sample, 1));
        }
    });
    int expected = 0;
    bool inOrder = true;
    std::vector<std::int16_t> out(16);
    while (expected < kTotal) {
        const size_t n = stream.Read(out.data(), out.size());
        // Only the first n entries are samples; the rest of out is padding and must not be
        // compared.
        for (size_t i = 0; i < n; ++i) inOrder &= out[i] == static_cast<std::int16_t>(expected++);
    }
    writer.join();
    EXPECT_TRUE(inOrder);
}

}  // namespace

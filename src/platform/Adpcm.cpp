/*
 * Packs 16-bit samples into 4-bit codes and back by coding the difference from a running
 * prediction. Encoder and decoder move predictor, index and step through the same Step, so both
 * follow the same path as long as they start from the same state. That state lives in the object,
 * so one instance cannot interleave two streams.
 */
#include "platform/Adpcm.h"

#include <algorithm>

namespace vaskor::platform {

// Bit 3 is the sign and does not affect adaptation, hence the two equal halves. Magnitudes 0 to 3
// shrink the step, 4 to 7 enlarge it.
const int Adpcm::indexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

const int Adpcm::stepsizeTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

void Adpcm::Init() {
    predictedSample = 0;
    stepsize = 7;
    index = 0;
    newSample = 0;
}

// Moves the predictor by the difference that `code` quantises, then the
// index and the step.
void Adpcm::Step(uint8_t code) {
    // The initial eighth is a rounding term: with step 80, code 5 gives 10 + 80 + 20 = 110.
    int32_t diffq = stepsize >> 3;
    if (code & 4) diffq += stepsize;
    if (code & 2) diffq += stepsize >> 1;
    if (code & 1) diffq += stepsize >> 2;
    predictedSample += (code & 8) ? -diffq : diffq;
    predictedSample = std::clamp(predictedSample, -32768, 32767);
    // The clamp keeps the lookup inside the 89 entries.
    index = std::clamp(index + indexTable[code & 15], 0, 88);
    stepsize = stepsizeTable[index];
}

// From the initial state, sample 10 exceeds step 7 (bit 4, rest 3), then meets 3 (bit 2, rest 0),
// giving code 6; Step moves the predictor to 10, the index to 6 and the step to 13.
uint8_t Adpcm::EncodeSample(int32_t sample) {
    int32_t diff = sample - predictedSample;
    uint8_t code = 0;
    if (diff < 0) {
        code = 8;
        diff = -diff;
    }
    int32_t step = stepsize;
    if (diff >= step) {
        code |= 4;
        diff -= step;
    }
    step >>= 1;
    if (diff >= step) {
        code |= 2;
        diff -= step;
    }
    step >>= 1;
    if (diff >= step) code |= 1;
    Step(code);
    newSample = predictedSample;
    return code;
}

int16_t Adpcm::DecodeCode(uint8_t code) {
    Step(code);
    newSample = predictedSample;
    return static_cast<int16_t>(newSample);
}

std::vector<uint8_t> Adpcm::Encode(std::span<const int16_t> samples) {
    Init();
    // The zero fill matters because the nibbles are merged with OR.
    std::vector<uint8_t> out((samples.size() + 1) / 2, 0);
    for (size_t i = 0; i < samples.size(); ++i) {
        const uint8_t code = EncodeSample(samples[i]);
        out[i / 2] |= static_cast<uint8_t>(i % 2 ? code << 4 : code);
    }
    return out;
}

std::vector<int16_t> Adpcm::Decode(std::span<const uint8_t> bytes) {
    Init();
    std::vector<int16_t> out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // An odd count comes back one sample longer: 3 samples become 2 bytes, then 4 samples.
        out.push_back(DecodeCode(b & 15));
        out.push_back(DecodeCode(b >> 4));
    }
    return out;
}

}  // namespace vaskor::platform

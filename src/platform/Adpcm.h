#pragma once
// IMA ADPCM with 4-bit codes, two to a byte (first sample in the low
// nibble). Each of Init, Encode and Decode starts from predictor 0, step 7,
// index 0.

#include <cstdint>
#include <span>
#include <vector>

namespace vaskor::platform {

class Adpcm {
public:
    static const int indexTable[16];
    static const int stepsizeTable[89];

    int32_t predictedSample = 0;
    int32_t stepsize = 7;
    int32_t index = 0;
    int32_t newSample = 0;

    void Init();
    // One byte for every two samples, rounded up; an odd last sample leaves
    // the high nibble 0.
    std::vector<uint8_t> Encode(std::span<const int16_t> samples);
    // Two samples per byte, low nibble first.
    std::vector<int16_t> Decode(std::span<const uint8_t> bytes);

private:
    uint8_t EncodeSample(int32_t sample);
    int16_t DecodeCode(uint8_t code);
    void Step(uint8_t code);
};

}  // namespace vaskor::platform

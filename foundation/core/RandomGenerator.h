#pragma once

#include <cstdint>

// The interface of the program's random numbers. The operations keep the names the generator's own
// description gives them; descriptions of its users also call GetFloatSigned "GetSignedFloat", GetInt
// "GetIntInRange" and GetIndex "GetIntBelow".
class RandomGenerator
{
public:
    virtual ~RandomGenerator() = default;

    virtual void SetSeed(std::uint32_t seed) = 0;
    // In [0, 1).
    virtual float GetFloat() = 0;
    // In (-1, 1).
    virtual float GetFloatSigned() = 0;
    // In [min, max); min when max is not above min.
    virtual std::int32_t GetInt(std::int32_t min, std::int32_t max) = 0;
    // In [0, n); 0 when n is below 1.
    virtual std::int32_t GetIndex(std::int32_t n) = 0;
};

// The generator on the C runtime's sequence (0 to 32767, see platform/crt/RandomSequence.h): every
// instance draws from the one process-wide sequence.
class RandomGeneratorStd : public RandomGenerator
{
public:
    constexpr RandomGeneratorStd() = default;

    void SetSeed(std::uint32_t seed) override;
    // number / 32768: 0 to 32767/32768.
    float GetFloat() override;
    // (number - 16383) / 16384.5: -16383/16384.5 to 16384/16384.5.
    float GetFloatSigned() override;
    // min + number modulo (max - min).
    std::int32_t GetInt(std::int32_t min, std::int32_t max) override;
    // GetFloat() * n truncated towards zero.
    std::int32_t GetIndex(std::int32_t n) override;
};

// The engine-wide generator: shuffles, identifiers and gameplay draw from it. It is the built-in
// RandomGeneratorStd, which exists before the program starts and lives until it ends, unless another
// was installed with SetRandomGenerator.
extern RandomGenerator* g_randomGenerator;

// Makes the generator the engine-wide one; null puts the built-in one back. The engine owns a generator
// handed in and deletes it when it is replaced; the built-in one is never deleted.
void SetRandomGenerator(RandomGenerator* generator);

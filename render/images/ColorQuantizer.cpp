/*
 * Turns a 24-bit image into an 8-bit one by training 256 neurons on its pixels and using them as
 * the palette. QuantizeImage drives the steps in a fixed order: Learn pulls the neurons towards
 * sampled pixels, Unbias rounds them to bytes and stamps each with its position, GetColor copies
 * them into the palette, and only then does BuildIndex reorder them for Search. The stamped
 * position survives the sorting, so Search can return a palette index from the sorted network. All
 * arithmetic is integer fixed point, and the sampling order follows from the byte count alone, so
 * equal input gives equal output.
 */
#include "render/images/ColorQuantizer.h"

#include <array>
#include <cstdint>
#include <new>
#include <utility>

namespace
{
// The result stores a neuron's position in one byte per pixel, so the network cannot grow past 256
// without changing the output depth.
constexpr std::int32_t NETWORK_SIZE = 256;
constexpr std::int32_t LAST_POSITION = NETWORK_SIZE - 1;
// Sample strides: the first of these primes that does not divide the byte count, times 3.
constexpr std::uint32_t PRIMES[] = {499, 491, 487, 503};
// Learning steps per pass over the samples.
constexpr std::uint32_t LEARNING_STEPS = 1000;

// Network values carry 4 bits of fraction.
constexpr std::int32_t NETWORK_BIAS_SHIFT = 4;
// Frequencies and biases carry 16 bits of fraction.
constexpr std::int32_t INTEGER_BIAS_SHIFT = 16;
constexpr std::int32_t INTEGER_BIAS = 1 << INTEGER_BIAS_SHIFT;
constexpr std::int32_t GAMMA_SHIFT = 10;
constexpr std::int32_t BETA_SHIFT = 10;
// One win adds BETA (64) to a frequency and takes BETA_GAMMA (65536, which is 64 << GAMMA_SHIFT)
// from the bias. The two must keep that ratio, or the balance that Contest maintains between them
// drifts.
constexpr std::int32_t BETA = INTEGER_BIAS >> BETA_SHIFT;
constexpr std::int32_t BETA_GAMMA = INTEGER_BIAS << (GAMMA_SHIFT - BETA_SHIFT);

// The neighbourhood radius starts at 32 neurons and carries 6 bits of fraction.
constexpr std::int32_t INITIAL_RADIUS_NEURONS = NETWORK_SIZE >> 3;
constexpr std::int32_t RADIUS_BIAS_SHIFT = 6;
constexpr std::int32_t INITIAL_RADIUS = INITIAL_RADIUS_NEURONS << RADIUS_BIAS_SHIFT;
// Each decay step takes one thirtieth off: the radius goes from 2048 to 1980, which is 30 whole
// neurons instead of 32.
constexpr std::int32_t RADIUS_DECREASE = 30;

// The learning rate starts at 1.0 with 10 bits of fraction.
constexpr std::int32_t ALPHA_BIAS_SHIFT = 10;
constexpr std::int32_t INITIAL_ALPHA = 1 << ALPHA_BIAS_SHIFT;
constexpr std::int32_t ALPHA_DECREASE = 30;
constexpr std::int32_t RADIUS_POWER_SHIFT = 8;
constexpr std::int32_t RADIUS_POWER_BIAS = 1 << RADIUS_POWER_SHIFT;
// The fixed-point 1.0 of the values in m_radiusPower, which are a learning rate (10 bits) times a
// falloff (8 bits): 262144.
constexpr std::int32_t ALPHA_RADIUS_BIAS = 1 << (ALPHA_BIAS_SHIFT + RADIUS_POWER_SHIFT);

std::int32_t Absolute(std::int32_t value)
{
    return value < 0 ? -value : value;
}

// The network of 256 neurons, each three channels in the input's byte order and, once learned, the
// neuron's own position.
class NeuralQuantizer
{
public:
    // Spreads the neurons evenly along the grey diagonal, neuron i starting at i * 16, which is
    // grey level i with 4 bits of fraction. Every frequency starts at an equal share, 65536 / 256
    // = 256. The pixels are borrowed and must outlive Learn.
    NeuralQuantizer(const std::uint8_t* pixels, std::uint32_t byteCount) : m_pixels(pixels), m_byteCount(byteCount)
    {
        for (std::int32_t i = 0; i < NETWORK_SIZE; ++i)
        {
            const std::int32_t start = (i << (NETWORK_BIAS_SHIFT + 8)) / NETWORK_SIZE;
            m_network[i] = {start, start, start, 0};
            m_frequency[i] = INTEGER_BIAS / NETWORK_SIZE;
            m_bias[i] = 0;
        }
    }

    // Shows the network as many samples as there are pixels, while the learning rate and the
    // radius shrink in about 1000 steps. With 307200 pixels delta is 307, so both shrink after
    // every 307 samples. With no pixels the loop does not run, and the remainder by a zero byte
    // count is never reached.
    void Learn()
    {
        const std::uint32_t samples = m_byteCount / 3;
        std::uint32_t delta = samples / LEARNING_STEPS;
        // Fewer than 1000 samples would give a delta of 0 and a division by zero in the remainder
        // below; with 1 the rates shrink after every sample.
        if (delta == 0)
        {
            delta = 1;
        }
        std::int32_t alpha = INITIAL_ALPHA;
        std::int32_t radius = INITIAL_RADIUS;
        std::int32_t neighbours = RadiusNeurons(radius);
        SetRadiusPowers(alpha, neighbours);
        // The factor 3 keeps every position on the first byte of a pixel, given a byte count that
        // is a multiple of 3. As the prime does not divide the count, the walk visits each pixel
        // once before it repeats.
        const std::uint32_t step = 3 * SamplePrime();

        std::uint32_t position = 0;
        for (std::uint32_t i = 0; i < samples;)
        {
            const std::uint8_t* pixel = m_pixels + position;
            const std::int32_t c0 = pixel[0] << NETWORK_BIAS_SHIFT;
            const std::int32_t c1 = pixel[1] << NETWORK_BIAS_SHIFT;
            const std::int32_t c2 = pixel[2] << NETWORK_BIAS_SHIFT;
            const std::int32_t winner = Contest(c0, c1, c2);
            MoveSingle(alpha, winner, c0, c1, c2);
            // Zero neighbours means the radius has shrunk below two neurons; from then on the
            // winner alone is moved.
            if (neighbours != 0)
            {
                MoveNeighbours(neighbours, winner, c0, c1, c2);
            }
            // Wrapping by the remainder keeps small images inside their pixels.
            position = static_cast<std::uint32_t>((std::uint64_t{position} + step) % m_byteCount);
            ++i;
            if (i % delta == 0)
            {
                // Integer division ends the decay by itself: at 29 the quotient is 0, so alpha
                // never reaches 0 and late samples still move their winner a little.
                alpha -= alpha / ALPHA_DECREASE;
                radius -= radius / RADIUS_DECREASE;
                neighbours = RadiusNeurons(radius);
                // The powers combine alpha and the radius, so they must be rebuilt whenever either
                // changes.
                SetRadiusPowers(alpha, neighbours);
            }
        }
    }

    // Rounds the network to 8-bit channels and records each neuron's position.
    void Unbias()
    {
        for (std::int32_t i = 0; i < NETWORK_SIZE; ++i)
        {
            for (std::int32_t channel = 0; channel < 3; ++channel)
            {
                // Adding half a unit (8) before the shift rounds to nearest: 827 becomes 835 >> 4
                // = 52. The clamp keeps the second channel usable as a subscript of m_index.
                const std::int32_t value = (m_network[i][channel] + (1 << (NETWORK_BIAS_SHIFT - 1))) >> NETWORK_BIAS_SHIFT;
                m_network[i][channel] = value < 0 ? 0 : (value > 255 ? 255 : value);
            }
            // The position has to be recorded before BuildIndex swaps the neurons, since it is
            // what ties a neuron to its palette entry.
            m_network[i][3] = i;
        }
    }

    // Reads by slot, not by recorded position, so it matches Search's results only when called
    // after Unbias and before BuildIndex.
    Color32 GetColor(std::int32_t neuron) const
    {
        const std::array<std::int32_t, 4>& n = m_network[neuron];
        return Color32(static_cast<std::uint8_t>(n[0]), static_cast<std::uint8_t>(n[1]), static_cast<std::uint8_t>(n[2]), 255);
    }

    // Sorts the neurons by their second channel and indexes where each value of it starts.
    void BuildIndex()
    {
        std::int32_t previous = 0;
        std::int32_t start = 0;
        for (std::int32_t i = 0; i < NETWORK_SIZE; ++i)
        {
            std::int32_t smallest = i;
            for (std::int32_t j = i + 1; j < NETWORK_SIZE; ++j)
            {
                if (m_network[j][1] < m_network[smallest][1])
                {
                    smallest = j;
                }
            }
            // Selection sort: the whole neuron is swapped, so its recorded position travels with
            // its colour.
            std::swap(m_network[i], m_network[smallest]);
            const std::int32_t value = m_network[i][1];
            if (value != previous)
            {
                // A value that occurs is indexed at the middle of its run, and the absent values
                // below the next one at that next neuron. If the sorted second channels begin 10,
                // 10, 20, then entry 10 is (0 + 2) >> 1 = 1 and entries 11 to 19 are 2.
                m_index[previous] = (start + i) >> 1;
                for (std::int32_t j = previous + 1; j < value; ++j)
                {
                    m_index[j] = i;
                }
                previous = value;
                start = i;
            }
        }
        // The last run has no successor to close it, so it is closed here; values above it point
        // at the last neuron, which leaves all 256 entries filled.
        m_index[previous] = (start + LAST_POSITION) >> 1;
        for (std::int32_t j = previous + 1; j < 256; ++j)
        {
            m_index[j] = LAST_POSITION;
        }
    }

    // The position of the neuron nearest to the colour by the sum of absolute channel differences,
    // searched outwards from the neurons whose second channel is closest.
    std::int32_t Search(std::int32_t c0, std::int32_t c1, std::int32_t c2) const
    {
        // Three channels differ by at most 765 in total, so 1000 lets the first neuron looked at
        // become the best.
        std::int32_t bestDistance = 1000;
        std::int32_t best = 0;
        std::int32_t up = m_index[c1];
        std::int32_t down = up - 1;
        while (up < NETWORK_SIZE || down >= 0)
        {
            if (up < NETWORK_SIZE)
            {
                const std::array<std::int32_t, 4>& n = m_network[up];
                const std::int32_t distance = n[1] - c1;
                // The second channel is sorted, so once its difference alone reaches the best
                // distance, no neuron further on this side can win and the side is closed.
                if (distance >= bestDistance)
                {
                    up = NETWORK_SIZE;
                }
                else
                {
                    ++up;
                    // The difference is negative when the colour's second channel exceeds every
                    // neuron's and the search starts at the last one, hence the absolute value.
                    Consider(n, Absolute(distance), c0, c2, bestDistance, best);
                }
            }
            if (down >= 0)
            {
                const std::array<std::int32_t, 4>& n = m_network[down];
                const std::int32_t distance = c1 - n[1];
                if (distance >= bestDistance)
                {
                    down = -1;
                }
                else
                {
                    --down;
                    Consider(n, Absolute(distance), c0, c2, bestDistance, best);
                }
            }
        }
        return best;
    }

private:
    // Adds the remaining channels one at a time and gives up once the sum reaches the best. The
    // strict comparison keeps the earlier neuron on a tie. It stores the recorded position n[3],
    // not the sorted slot.
    static void Consider(const std::array<std::int32_t, 4>& n, std::int32_t distance, std::int32_t c0, std::int32_t c2,
                         std::int32_t& bestDistance, std::int32_t& best)
    {
        distance += Absolute(n[0] - c0);
        if (distance < bestDistance)
        {
            distance += Absolute(n[2] - c2);
            if (distance < bestDistance)
            {
                bestDistance = distance;
                best = n[3];
            }
        }
    }

    // The four primes multiply to more than 32 bits can hold, so some prime fails to divide any
    // byte count but 0; the final return serves that empty case, where no sample is taken.
    std::uint32_t SamplePrime() const
    {
        for (std::uint32_t prime : PRIMES)
        {
            if (m_byteCount % prime != 0)
            {
                return prime;
            }
        }
        return PRIMES[3];
    }

    static std::int32_t RadiusNeurons(std::int32_t radius)
    {
        const std::int32_t neurons = radius >> RADIUS_BIAS_SHIFT;
        // A radius of one neuron would reach only the winner, which MoveSingle has already moved,
        // so it counts as none.
        return neurons <= 1 ? 0 : neurons;
    }

    // Fills a parabolic falloff from the winner outwards, scaled by alpha. For 32 neighbours,
    // distance 16 gives (1024 - 256) * 256 / 1024 = 192, or 0.75 of alpha. With no neighbours the
    // loop is skipped, and so is the division by a zero square.
    void SetRadiusPowers(std::int32_t alpha, std::int32_t neighbours)
    {
        const std::int32_t square = neighbours * neighbours;
        for (std::int32_t i = 0; i < neighbours; ++i)
        {
            m_radiusPower[i] = alpha * (((square - i * i) * RADIUS_POWER_BIAS) / square);
        }
    }

    // Finds the nearest neuron, ages every neuron's frequency and bias, and returns the neuron that is
    // nearest once the biases (which favour rarely chosen neurons) are counted.
    std::int32_t Contest(std::int32_t c0, std::int32_t c1, std::int32_t c2)
    {
        std::int32_t bestDistance = INT32_MAX;
        std::int32_t bestBiasDistance = INT32_MAX;
        std::int32_t best = 0;
        std::int32_t bestBiased = 0;
        for (std::int32_t i = 0; i < NETWORK_SIZE; ++i)
        {
            const std::array<std::int32_t, 4>& n = m_network[i];
            const std::int32_t distance = Absolute(n[0] - c0) + Absolute(n[1] - c1) + Absolute(n[2] - c2);
            if (distance < bestDistance)
            {
                bestDistance = distance;
                best = i;
            }
            // The shift by 12 brings the bias to the network's scale: a bias of -65536, one win,
            // makes a neuron look 16 units farther, which is one 8-bit channel level.
            const std::int32_t biasDistance = distance - (m_bias[i] >> (INTEGER_BIAS_SHIFT - NETWORK_BIAS_SHIFT));
            if (biasDistance < bestBiasDistance)
            {
                bestBiasDistance = biasDistance;
                bestBiased = i;
            }
            const std::int32_t betaFrequency = m_frequency[i] >> BETA_SHIFT;
            m_frequency[i] -= betaFrequency;
            // What a frequency loses, the bias gains times 1024, and a win does the reverse, so
            // frequency * 1024 + bias stays at 262144 for every neuron.
            m_bias[i] += betaFrequency << GAMMA_SHIFT;
        }
        // The win is charged to the truly nearest neuron, although the one returned for moving may
        // be another.
        m_frequency[best] += BETA;
        m_bias[best] -= BETA_GAMMA;
        return bestBiased;
    }

    // Moves the winner by alpha / 1024 of its distance. At the initial alpha it lands exactly on
    // the sample; at 990 a channel at 1600 with a sample of 800 moves by 773 to 827.
    void MoveSingle(std::int32_t alpha, std::int32_t neuron, std::int32_t c0, std::int32_t c1, std::int32_t c2)
    {
        std::array<std::int32_t, 4>& n = m_network[neuron];
        n[0] -= (alpha * (n[0] - c0)) / INITIAL_ALPHA;
        n[1] -= (alpha * (n[1] - c1)) / INITIAL_ALPHA;
        n[2] -= (alpha * (n[2] - c2)) / INITIAL_ALPHA;
    }

    void MoveNeighbours(std::int32_t neighbours, std::int32_t neuron, std::int32_t c0, std::int32_t c1, std::int32_t c2)
    {
        // Both limits are exclusive and clamped to the network's ends, so neurons at distances 1
        // to neighbours - 1 are moved and m_radiusPower is never read past the entries that were
        // set.
        const std::int32_t low = neuron - neighbours < -1 ? -1 : neuron - neighbours;
        const std::int32_t high = neuron + neighbours > NETWORK_SIZE ? NETWORK_SIZE : neuron + neighbours;
        std::int32_t up = neuron + 1;
        std::int32_t down = neuron - 1;
        // Entry 0 belongs to the winner itself, so the neighbours start from entry 1.
        std::int32_t power = 1;
        while (up < high || down > low)
        {
            const std::int32_t a = m_radiusPower[power++];
            if (up < high)
            {
                Move(m_network[up++], a, c0, c1, c2);
            }
            if (down > low)
            {
                Move(m_network[down--], a, c0, c1, c2);
            }
        }
    }

    static void Move(std::array<std::int32_t, 4>& n, std::int32_t a, std::int32_t c0, std::int32_t c1, std::int32_t c2)
    {
        n[0] -= (a * (n[0] - c0)) / ALPHA_RADIUS_BIAS;
        n[1] -= (a * (n[1] - c1)) / ALPHA_RADIUS_BIAS;
        n[2] -= (a * (n[2] - c2)) / ALPHA_RADIUS_BIAS;
    }

    const std::uint8_t* m_pixels;
    std::uint32_t m_byteCount;
    std::array<std::array<std::int32_t, 4>, NETWORK_SIZE> m_network;
    std::array<std::int32_t, 256> m_index{};
    std::array<std::int32_t, NETWORK_SIZE> m_bias;
    std::array<std::int32_t, NETWORK_SIZE> m_frequency;
    std::array<std::int32_t, INITIAL_RADIUS_NEURONS> m_radiusPower{};
};
} // namespace

std::unique_ptr<Image> QuantizeImage(Image& source)
{
    // A freed image keeps its size but has no pixels and is refused; an image of zero width or
    // height legitimately has none and is let through.
    const bool hasPixels = source.GetPixels() != nullptr || source.GetWidth() == 0 || source.GetHeight() == 0;
    if (source.GetBitsPerPixel() != 24 || !hasPixels)
    {
        return nullptr;
    }
    std::unique_ptr<Image> result(new (std::nothrow) Image());
    if (result == nullptr || !result->Create(source.GetWidth(), source.GetHeight(), 8))
    {
        return nullptr;
    }
    // A 24-bit image's rows lie back to back.
    const auto byteCount = static_cast<std::uint32_t>(source.GetPitch()) * static_cast<std::uint32_t>(source.GetHeight());
    auto network = std::unique_ptr<NeuralQuantizer>(new (std::nothrow) NeuralQuantizer(source.GetPixels(), byteCount));
    if (network == nullptr)
    {
        return nullptr;
    }
    network->Learn();
    network->Unbias();
    for (std::int32_t i = 0; i < NETWORK_SIZE; ++i)
    {
        // The palette must be copied before BuildIndex sorts the network; afterwards slot i would
        // no longer be the neuron that Search reports as i.
        result->GetPalette()[i] = network->GetColor(i);
    }
    network->BuildIndex();
    for (std::int32_t y = 0; y < source.GetHeight(); ++y)
    {
        const std::uint8_t* pixel = source.GetRow(y);
        std::uint8_t* index = result->GetRow(y);
        for (std::int32_t x = 0; x < source.GetWidth(); ++x, pixel += 3)
        {
            index[x] = static_cast<std::uint8_t>(network->Search(pixel[0], pixel[1], pixel[2]));
        }
    }
    // Freed only here, after the last row is read, so every failure above leaves the source
    // intact.
    source.Free();
    return result;
}

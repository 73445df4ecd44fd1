// splitmix64: small, fast and the same on every platform, so a seed always gives the same
// synthetic files, classic or modern.
#pragma once

#include <cstdint>

namespace kelvar::synthetic {

class SplitMix final {
public:
    explicit SplitMix(std::uint64_t state) : m_state(state) {}
    std::uint64_t Next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int Between(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1)); }

private:
    std::uint64_t m_state;
};

} // namespace kelvar::synthetic

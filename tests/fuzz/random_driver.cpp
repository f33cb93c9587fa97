// Feeds a fuzz target random inputs for a bounded number of rounds, for builds without
// libFuzzer: the GCC builds of ./test, the sanitizer build among them. The inputs are drawn
// mostly from the characters that steer the reader (quotes, separators, line breaks, digits,
// accents, NUL, surrogates), so that short runs reach its corners. Usage: <program> [rounds] [seed]
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    const long rounds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 20000;
    const auto seed = static_cast<std::uint32_t>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1);
    std::mt19937 random(seed);
    // Pairs of bytes: UTF-16 units in little-endian order.
    const std::vector<char16_t> units = {u'"',
                                         u';',
                                         u',',
                                         u'\t',
                                         u'\r',
                                         u'\n',
                                         u'0',
                                         u'5',
                                         u'9',
                                         u'.',
                                         u'-',
                                         u'/',
                                         u'E',
                                         u'+',
                                         u'A',
                                         u'[',
                                         u' ',
                                         u'\u00E7',
                                         u'\u00A0',
                                         u'\0',
                                         char16_t(0xD83D),
                                         char16_t(0xDE00),
                                         u'\uFFFD',
                                         u'1',
                                         u'I',
                                         u'S',
                                         u'N',
                                         u'X'};
    std::vector<std::uint8_t> input;
    for (long round = 0; round < rounds; ++round) {
        input.clear();
        const std::size_t length = std::uniform_int_distribution<std::size_t>(0, 300)(random);
        for (std::size_t i = 0; i < length; ++i) {
            if (random() % 8 == 0) {
                input.push_back(static_cast<std::uint8_t>(random()));
                input.push_back(static_cast<std::uint8_t>(random()));
                continue;
            }
            const char16_t unit = units[random() % units.size()];
            input.push_back(static_cast<std::uint8_t>(unit & 0xFF));
            input.push_back(static_cast<std::uint8_t>(unit >> 8));
        }
        // An odd length now and then, as a file of any size is.
        if (random() % 4 == 0 && !input.empty()) {
            input.pop_back();
        }
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%ld random inputs, seed %u: no fault\n", rounds, seed);
    return 0;
}

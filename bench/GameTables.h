#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Configuration tables shaped like the game's: an array of rows with ids, Chinese names and descriptions,
// numbers, flags and small nested lists. Deterministic: the same seed gives the same text.
namespace kv::bench {

inline std::string gameTable(std::size_t bytes, std::uint32_t seed = 1)
{
    static const char* const kNames[] = {"青龙剑", "玄武盾", "朱雀羽", "白虎符", "麒麟角", "凤凰翎", "灵石", "金丹"};
    static const char* const kWords[] = {"攻击", "防御", "生命", "暴击", "闪避", "命中", "速度", "法力",
                                         "提升", "降低", "持续", "回合", "全体", "单体", "敌方", "我方"};
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    std::string text = "[";
    std::uint32_t id = 10000;
    while (text.size() < bytes) {
        text += "{\"id\":" + std::to_string(id++) + ",\"name\":\"" + kNames[next() % 8] + std::to_string(next() % 100) +
                "\",\"quality\":" + std::to_string(next() % 6) + ",\"level\":" + std::to_string(next() % 120) +
                ",\"price\":" + std::to_string(next() % 100000) + ",\"rate\":" + std::to_string(next() % 1000) + "." +
                std::to_string(next() % 100) + ",\"bind\":" + (next() % 2 ? "true" : "false") + ",\"desc\":\"";
        for (int w = 0; w < 6; ++w)
            text += kWords[next() % 16];
        text += std::to_string(next() % 500) + "点\",\"effects\":[";
        for (int e = 0, n = static_cast<int>(next() % 4); e < n; ++e)
            text += (e ? "," : "") + std::to_string(next() % 9000 + 1000);
        text += "],\"icon\":\"icon/item_" + std::to_string(next() % 3000) + ".png\"},";
    }
    text.back() = ']';
    return text;
}

} // namespace kv::bench

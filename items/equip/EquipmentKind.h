#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kv::items {

// The slots an item is worn in. The model takes any kind the server sends; the screens show RING to CLOTH.
class EquipmentKind {
public:
    EquipmentKind() = delete;

    static constexpr std::int32_t WEAPON = 1;
    static constexpr std::int32_t RING = 11;
    static constexpr std::int32_t EARRING = 12;
    static constexpr std::int32_t TORQUE = 13;
    static constexpr std::int32_t HAT = 14;
    static constexpr std::int32_t SHOES = 15;
    static constexpr std::int32_t CLOTH = 16;
    static constexpr std::int32_t WING = 20;
    static constexpr std::int32_t DAJIAN = 50;
    static constexpr std::int32_t FAZHANG = 51;
    static constexpr std::int32_t YUEQI = 52;
    static constexpr std::int32_t QUANTAO = 53;
    static constexpr std::int32_t DUNPAI = 54;
    static constexpr std::int32_t PIFENG = 55;
    static constexpr std::int32_t SHOUTAO = 56;
    static constexpr std::int32_t YAODAI = 57;
    static constexpr std::int32_t FASHION_CLOTHES = 100;

    // The six kinds the equipment screens show, in their slot order.
    static constexpr std::array<std::int32_t, 6> SHOWN = {RING, EARRING, TORQUE, HAT, SHOES, CLOTH};

    // The kind's name from the language pack ("EquipKindName").
    static std::string getEquipKindName(std::int32_t kind);
};

} // namespace kv::items

/*
 * Binds each target's name to its entry function in one constant table, so a caller can pick a
 * target by name or loop over them.
 */
#include "fuzz/entries/FuzzEntries.h"

namespace kv::fuzz {

std::span<const FuzzTarget> fuzzTargets()
{
    // Static storage keeps the rows alive after the return, as the span only points at them. A
    // target declared in the header but given no row here still compiles, yet is absent from the
    // span.
    static constexpr FuzzTarget targets[] = {
        {"net_codec", &fuzzNetCodec},
        {"amf3_reader", &fuzzAmf3Reader},
        {"encoded_config", &fuzzEncodedConfig},
        {"settings", &fuzzSettings},
        {"json", &fuzzJson},
        {"byte_array_any", &fuzzByteArrayAny},
        {"atlas_xml", &fuzzAtlasXml},
        {"compressed_texture", &fuzzCompressedTexture},
        {"image", &fuzzImage},
        {"layout_reader", &fuzzLayoutReader},
        {"bitmap_font", &fuzzBitmapFont},
        {"emitter_xml", &fuzzEmitterXml},
        {"text_layout", &fuzzTextLayout},
        {"zip_unpack", &fuzzZipUnpack},
        {"world_session", &fuzzWorldSession},
        {"ticker_markup", &fuzzTickerMarkup},
        {"macros", &fuzzMacros},
        {"guide_table", &fuzzGuideTable},
        {"battle_record", &fuzzBattleRecord},
        {"plot_script", &fuzzPlotScript},
        {"feature_tables", &fuzzFeatureTables},
        {"chat_mail_content", &fuzzChatMailContent},
        {"launch_campaign_content", &fuzzLaunchCampaignContent},
        {"shop_arena_lists", &fuzzShopArenaLists},
    };
    // The span's length comes from the array's type, so a new row needs no count changed.
    return targets;
}

} // namespace kv::fuzz

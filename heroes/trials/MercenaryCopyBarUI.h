#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include <rapidjson/document.h>

#include "ui/MemberTable.h"
#include "ui/list/KvListBarBase.h"

namespace kv::kit {
class ProgressBar;
}
namespace kv::net::messages {
class MercCopyRecord;
}
namespace kv::scene {
class Image;
class Sprite;
} // namespace kv::scene
namespace kv::ui {
class KvTextField;
}

namespace kv::heroes {

// One trial in the list: the hero's picture (veiled while the hero is not summoned), name, attempts left of
// the day's, total progress, the badge of the highest difficulty and a red dot while attempts are left. A tap
// on a summoned hero's trial opens its detail. Make rows with create().
class MercenaryCopyBarUI : public ui::KvListBarBase {
public:
    using Record = std::shared_ptr<net::messages::MercCopyRecord>;
    static constexpr std::string_view LAYOUT = "MercenaryCopyBarUIMC";

    static std::shared_ptr<MercenaryCopyBarUI> create(const rapidjson::Value* config);
    explicit MercenaryCopyBarUI(const rapidjson::Value* config);

    void refreshShow(const Record& info);
    void refreshTimes();
    void setMak();
    void setIsSelected(bool value) override;
    void reLogin();

    std::int32_t mercenaryType() const;
    const Record& info() const { return m_info; }
    const rapidjson::Value* config() const { return m_config; }
    std::int32_t useFul() const { return m_useFul; }
    bool getRedImg() const { return m_haveRedImg; }
    double progressValue() const;
    std::int32_t maxRank = -1;
    bool levelUp = false;

    ui::KvTextField* txtTimes() const { return m_txtTimes.get(); }
    ui::KvTextField* txtProgress() const { return m_txtProgress.get(); }
    scene::Image* veil() const { return m_mercenaryImg1.get(); }
    scene::Image* redPoint() const { return m_redPointImg.get(); }
    scene::DisplayObject* nameRankImg() const { return m_nameRankImg.get(); }
    const std::string& nameRankFrame() const { return m_nameRankFrame; }

private:
    void build();
    void showRank(const std::string& frame);
    void setProgressText(double percentage);

    const rapidjson::Value* m_config = nullptr;
    Record m_info;
    std::int32_t m_useFul = 0;
    bool m_haveRedImg = false;
    std::string m_nameRankFrame = "nameRank0";
    ui::MemberTable m_members;
    std::shared_ptr<kit::ProgressBar> m_progressBar;
    std::shared_ptr<ui::KvTextField> m_txtName;
    std::shared_ptr<ui::KvTextField> m_txtTimes;
    std::shared_ptr<ui::KvTextField> m_txtProgress;
    std::shared_ptr<scene::DisplayObject> m_nameRankImg;
    std::shared_ptr<scene::Image> m_mercenaryImg;
    std::shared_ptr<scene::Image> m_mercenaryImg1;
    std::shared_ptr<scene::Image> m_redPointImg;
    std::shared_ptr<scene::Sprite> m_flateenSprite;
};

} // namespace kv::heroes

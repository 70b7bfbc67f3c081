#pragma once
// WebviewManager: the title's web pop-up and the more-games reward. Each new title has it build
// a hidden full-screen web view of the what's-new page with a black bar and a close button along
// the top, and check the reward timer: when a reward is due a bobbing icon sits by the more-games
// button, and the next opening of the page pays one unit of the premium currency.
//
// One instance for the whole run. It owns no node: the title's node tree keeps them, and the
// pointers here belong to the title they were last built on (the icon's is used only while
// `rewardDue`, which the check sets together with a new icon).

#include "engine/foundation/Geometry.h"
#include "engine/foundation/Vec2.h"

#include <string>

namespace engine {
class Menu;
class MenuItemImage;
class Node;
class Sprite;
namespace experimental::ui {
class WebView;
}
} // namespace engine

class WebviewManager {
public:
    /// Where the pop-up's nodes go on the title, above everything else of it.
    static constexpr int kPopupZOrder = 2000;
    /// The page on the web server.
    static constexpr const char* kPagePath = "/popup/whatsnew.html";

    /// Created on first use (the director's visible size is read then); never freed.
    static WebviewManager* getInstance();

    /// The page's address: the web server's address (the setting) followed by the page's path.
    static std::string pageAddress();

    /// Builds the hidden pop-up on `parent` at z 2000 and starts loading the page. The z
    /// argument is not used.
    void showWhatsNew(engine::Node* parent, int z);
    /// Starts the reward timer on the first title ever; on later ones shows the icon at
    /// `position` and `z` on `parent` when the reward is due.
    void checkMoreGameReward(engine::Node* parent, const engine::Vec2& position, int z);
    /// Shows the page from its start; pays the reward when it is due.
    void openWhatsNew();
    /// Hides the page and loads it afresh for the next opening; nothing while it is hidden.
    void closeWhatsNew();
    /// When the reward is due: one more of the premium currency, the next due time 36000 s from
    /// now, and the icon removed.
    void grantMoreGameReward();

    engine::Node* parent = nullptr;
    engine::Size visibleSize;
    engine::experimental::ui::WebView* webView = nullptr;
    engine::Sprite* topBar = nullptr;
    /// "ui/moregame_reward.png" while a reward is due, else null.
    engine::Sprite* rewardIcon = nullptr;
    engine::MenuItemImage* closeButton = nullptr;
    engine::Menu* closeMenu = nullptr;
    /// The icon is up and the next opening pays.
    bool rewardDue = false;
    /// The pop-up is showing.
    bool pageOpen = false;
    /// 1 while the pop-up is hidden, 0 while it shows (what the title's back key looks at).
    int pageClosed = 0;

private:
    WebviewManager();

    /// Shows or hides the web view, the bar and the close button together.
    void setPopupVisible(bool visible);

    std::string address_;  // the page as the last build read the setting
};

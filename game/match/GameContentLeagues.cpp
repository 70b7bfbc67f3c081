// The nine leagues, the calendar and round names, and the tips of the loading screens.
#include "game/match/GameContent.h"

namespace {

// The row is the league index 0..8; each entry lists Korean, Japanese, then English, matching
// LocalizedText's field order that in() reads.
constexpr LocalizedText leagueNames[GameContent::kLeagueCount] = {
    {"야채가게 김씨배 시합", "青物屋の山田さんリーグ", "Brown's Grocery Cup"}, // 0
    {"동네 향우회 기념대회", "町の和合会リーグ", "Lake Navi Cup"}, // 1
    {"5일장 기념 축구대회", "市場発展蹴球リーグ", "5-day Market Cup"}, // 2
    {"젤초등학교배 축구대회", "ゼル小學校蹴球リーグ", "North Schools' Cup"}, // 3
    {"전자상가 화합축구리그", "電気商店街会リーグ", "TVK Bank Cup"}, // 4
    {"젤전자 직장인 축구대회", "ゼル電子勤め人リーグ", "TVK City Fest. Cup"}, // 5
    {"동민 대축제", "地域大統合リーグ", "Governor Bill's Cup"}, // 6
    {"내셔널 콜로세움", "ナショナルコロセウムリーグ", "National Amateur League"}, // 7
    {"전국 조기축구리그", "全国早起きサッカーリーグ", "National Professional League"}, // 8
};

// Index-aligned with leagueNames; league 0 needs one win, league 8 six.
constexpr int leagueRoundCounts[GameContent::kLeagueCount] = {1, 2, 3, 3, 4, 4, 5, 5, 6};
// Index-aligned with leagueNames; league 4, for example, gives 2000.
constexpr int leaguePrizes[GameContent::kLeagueCount] = {300, 500, 1000, 1500, 2000, 3000, 4000, 5000, 10000};

// Plain strings shared by every language, so monthName takes no language index.
constexpr const char* monthNames[GameContent::kMonthCount] = {
    "Jan.", "Feb.", "Mar.", "Apr.", "May", "Jun.", "Jul.", "Aug.", "Sep.", "Oct.", "Nov.", "Dec.",
};

// Both round tables must keep kRoundCount entries in the same order, since roundName indexes
// either one with the same round.
constexpr const char* roundNamesEn[GameContent::kRoundCount] = {
    "Preliminary match", "1st round match", "2nd round match",
    "Quarter final match", "Semi final match", "Final match",
};
constexpr const char* roundNamesKo[GameContent::kRoundCount] = {
    "64강전", "32강전", "16강전", "8강전", "4강전", "결승전",
};

// The array size is fixed by kLoadingTipCount: an extra row does not compile, and a missing one
// leaves null texts that loadingTip would hand out.
constexpr LocalizedText loadingTips[GameContent::kLoadingTipCount] = {
    // 0
    {"PW는 공을 보낼수 있는 거리와\n상대방 스테미너 소모량에 영향을 줍니다.",
     "PWはボールを蹴飛ばす距離と\n相手のスタミナ消費量に影響を与えます。",
     "PW(Power) increases a shot distance and \n an attacking opponents power."},
    // 1
    {"SPD는 캐릭터의 이동속도에 영향을 줍니다.",
     "SPDはキャラクターの素早さに影響を与えます。",
     "SPD(Speed) increases your team's movement speed."},
    // 2
    {"STP는 스테미너의 최대치를 표시하는 수치입니다.\n낮을수록 빨리 지쳐서 능력치 저하가 심해집니다.",
     "STPはスタミナの最大量を示す数値です。\n低いほど早く疲れて能力値低下がひどくなります。",
     "When a player's STP is low, \nthe player gets tired and the player's ability decreases."},
    // 3
    {"스테미너량에 따라 이동속도, 공을 보내는 거리,\n넘어졌다 다시 일어나는 속도등이 달라집니다.",
     "スタミナ量によって素早さ、ボールを蹴飛ばす距離、\nころんだ後また立ち上がる速度が変わります。",
     "Player's movement speed, a shot distance and \nstanding-up speed depends on the player's stamina."},
    // 4
    {"골키퍼를 제외한 모든 선수들은\n공을 향해 무조건 달려갑니다.",
     "ゴールキーパー以外のすべての選手たちは\nボールを向けて必ず走って行きます。",
     "Every player except a goal keeper run to a ball."},
    // 5
    {"공에 맞거나 다른선수와 부딪히면\n스테미너가 감소되며 쓰러집니다.",
     "ボールに当たるとか外の選手とぶつかったら\nスタミナが減って倒れます。",
     "If a player gets hit by a ball or bumps into another player,\nthe player will fall down and stamina will decrease."},
    // 6
    {"공을 찰때 당기는 파워가 크면 클수록 멀리 날아가지만\n그에 반비례하여 정확도는 떨어집니다.",
     "ボールを蹴る時引っ張る力が大きいほど遠く飛んで行くけど\nそれに反比例して正確度は下がります。",
     "The farther a player kicks a ball, the lower targeting accuracy."},
    // 7
    {"골키퍼는 공을 잡을 때마다 스테미너를 소모하므로\n슛시도가 많을수록 골 넣을 확률이 증가합니다.",
     "ゴールキーパーはボールをつかむ度ごとスタミナを使うから\nシュートトライが多いほどゴールの確率が上がります。",
     "Every time a goal keeper catches a ball, \n the goal keeper's stamina decreases. \n Many shot attempts increases shot success rates."},
    // 8
    {"전반전이 끝나면 선수들은 스테미너를 30% 회복합니다.",
     "前半戦が終わったら選手たちはスタミナを30%回復します。",
     "At half-time, players' stamina is 30% recovered."},
    // 9
    {"공 종류에 따라 날아가는 거리와 공이 튕기는 정도가 다릅니다.",
     "ボールの種類によって飛んで行く距離とボールが跳ね上がるほどが違います。",
     "There are several types of balls with different weight and elasticity."},
    // 10
    {"선수들은 포지션별로 능력치가 다릅니다.",
     "選手たちはポジション別に能力値が違います。",
     "Player's stats vary by position."},
    // 11
    {"게임은 게임시간으로 1년동안 진행되며\n1달에 하나의 리그에 참가 가능합니다.",
     "ゲームはゲーム時間で1年間進んで\n1か月ごとに一つのリーグに参加することができます。",
     "One campaign lasts one year in game time. \n Your team can enter a league once a month."},
    // 12
    {"능력치를 잘 조절하여 원하는 방향으로 팀을 성장시켜 보세요.",
     "能力値を良くコントロールして望むスタイルのチームに育成してください。",
     "Train your team and become the best in the world!"},
    // 13
    {"상대방의 포메이션에 맞춰 적잘한 포메이션을 선택해 보세요.",
     "相手のフォーメーションに対して適当なフォーメーションを選んでください。",
     "Strategically choose a different formation depending on an opponent."},
    // 14
    {"골키퍼는 골을 먹었을 경우 스테미너를 50%회복,\n다음 골을 막을 확률이 줄어듭니다.",
     "ゴールキーパーは失点した場合、スタミナを50%回復して\n次の失点する確率が下がります。",
     "When a goal keeper doesn't block a ball, \n a goal keeper's stamina increase by 50% and \nblocking shots rates increase next time."},
};

} // namespace

// Each accessor passes its table's name for the log line and lets rowOf take the row count from
// the array type, so the bound always matches the table.
const LocalizedText& GameContent::leagueName(int league) {
    return rowOf("leagueNames", leagueNames, league);
}

// A bad index reads row 0, league 0's single round.
int GameContent::leagueRoundCount(int league) {
    return rowOf("leagueRoundCounts", leagueRoundCounts, league);
}

// A bad index reads league 0's 300.
int GameContent::leaguePrize(int league) {
    return rowOf("leaguePrizes", leaguePrizes, league);
}

const LocalizedText& GameContent::loadingTip(int tip) {
    return rowOf("loadingTips", loadingTips, tip);
}

// Month 12 or -1 logs a line and gives "Jan.".
const char* GameContent::monthName(int month) {
    return rowOf("monthNames", monthNames, month);
}

const char* GameContent::roundName(int round, int languageIndex) {
    // Only index 0 picks Korean; Japanese (1) and every other index get English, unlike
    // LocalizedText::in.
    constexpr int kKorean = 0;
    // The language picks the table before the round is checked, so the log line names whichever
    // table was chosen.
    return languageIndex == kKorean ? rowOf("roundNamesKo", roundNamesKo, round)
                                    : rowOf("roundNamesEn", roundNamesEn, round);
}

// The three stories of the opening screen: a first campaign, a later campaign and a season's end.
#include "game/match/GameContent.h"

namespace {

// One story's lines in the order they are shown. The array has a fixed size of kStorySlotCount,
// and each story lists only its own lines. Story 0 fills 8 slots, story 1 fills 5 and story 2
// fills 6.
struct Story {
    LocalizedText slots[GameContent::kStorySlotCount]; // empty slots hold null texts
};

// Read only through rowOf, by story number. Within a row, the filled slots are the lines that
// storyLineCount and storyLine count and return.
constexpr Story storyLines[GameContent::kStoryCount] = {
    // Story 0
    {{
        // 0
        {"뭔가 재밌는 일 없을까?",
         "何か面白いことないかな?",
         "Isn't there anything\ninteresting to do?"},
        // 1
        {"재밌는거라. 축구 어때?",
         "面白いことか... サッカーはどうだ?",
         "How about playing soccer?"},
        // 2
        {"축구? 너 축구 할 줄 알아?",
         "サッカー? あんたサッカーできる?",
         "Do you know how to play soccer?"},
        // 3
        {"그냥 바로 공차서 골에 넣으면 되는거 아냐?",
         "何となくそのままボールを蹴って\nゴールしたらいいじゃない?",
         "It is a game kicking a ball\nand putting it in a goal, isn't it?"},
        // 4
        {"그럼 그냥 아무 생각없이\n공만 보고 죽어라 뛰어가면 되겠구만?",
         "だったらそのまま考えなく\nボールだけ見て全力で走ればいいね?",
         "Well then, all I have to do is\njust run to a ball without thinking\nor any stress?"},
        // 5
        {"그렇지.\n그러다 잡으면 냅다 골이나\n같은편에게 차버리면 되지.",
         "そうだな。\nそうするうちにボールをつかむと\n同じチームに蹴し飛ばせばいいんだ。",
         "I think that's right.\nAnd then if you catch a ball, pass it\nto the same side or kick it into a goal."},
        // 6
        {"엄청 쉽구만! 그래 결정했어. 축구를 하자!",
         "超簡単だね!よし決めた。サッカーをやろう!",
         "Sounds good. Let's do it."},
        // 7
        {"오케이! 그럼 친구들을 다 부를께!",
         "よっしゃ!それじゃ友達を全部呼ぶから!",
         "Okay. Let's call up our friends!"},
    }},
    // Story 1
    {{
        // 0
        {"심심하다.",
         "退屈だね。",
         "I'm bored."},
        // 1
        {"슬 다시 시작해 볼까?",
         "そろそろ再び始めましょか?",
         "How about we start again?"},
        // 2
        {"그래볼까? 이번에는 제대로 된 팀에 들어가 보자.",
         "そうするか?今度は真面なチームに入ろう。",
         "Agreed.\nLet's look for a real team this time."},
        // 3
        {"받아주는 곳이 있을까?",
         "受けてくれる所が有るか?",
         "Is there a team we can join?"},
        // 4
        {"뭐 그냥 쳐들어 가보는거지. 가자!",
         "まあ適当に攻め込むするだけだ。突撃!",
         "Well, I don't know. Just Let's go."},
    }},
    // Story 2
    {{
        // 0
        {"여기 까진가?",
         "ここまでか?",
         "It's time to quit, isn't it?"},
        // 1
        {"아쉽지만 그런 것 같아.",
         "残念だけどそう見たい。",
         "Well, it seems so."},
        // 2
        {"그래..그래도 나름 재밌었지?",
         "そうか。でもなかなか面白かったんだな?",
         "But, it was very interesting and fun."},
        // 3
        {"나쁘진 않았어.\n하지만 내년엔 더 뛰어난 팀을 꾸려\n다시 한번 도전해보자.",
         "悪くなかった。\nだけど来年はもっと良いチームを結成して\nもう一度挑戦してみよう。",
         "Yeah. Let's try again next year."},
        // 4
        {"벌써 내년이 기대되는군.",
         "早くも来年か期待されてきた。",
         "I can't wait to join\nnext year's matches"},
        // 5
        {"자 우리동네 최고가 될때까지 최선을 다하자!",
         "さあ内の町が最高になるまでがんばりましょ!",
         "Let's do our best until\nwe're number one in our town!"},
    }},
};

// A slot counts as filled by its English text alone; the other languages are not tested.
bool isFilled(const LocalizedText& slot) {
    return slot.english != nullptr;
}

// Counts filled slots anywhere in the story, not just a leading run, so a null slot between two
// lines would not end the count. Story 1 gives 5.
int filledSlotCount(const Story& story) {
    int count = 0;
    for (const LocalizedText& slot : story.slots) {
        count += isFilled(slot) ? 1 : 0;
    }
    return count;
}

} // namespace

// The number of lines a story shows: 8 for story 0, 5 for story 1 and 6 for story 2.
int GameContent::storyLineCount(int story) {
    return filledSlotCount(rowOf("storyLines", storyLines, story));
}

// The text of the line-th filled slot in the chosen language. line is counted among filled slots
// only, and checkedRow checks it against the story's filled count before the walk begins.
const char* GameContent::storyLine(int story, int line, int languageIndex) {
    const Story& lines = rowOf("storyLines", storyLines, story);
    const int shown = checkedRow("story line", line, filledSlotCount(lines));
    int filled = 0;
    for (const LocalizedText& slot : lines.slots) {
        if (isFilled(slot) && filled++ == shown) {
            return slot.in(languageIndex);
        }
    }
    return ""; // not reached: every story has a line 0
}

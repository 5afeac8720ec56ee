// The chat window with 200 lines of history: opened on its private tab with the whole conversation and drawn, then
// one frame of scrolling drawn; rasterising aside. Both must stay within a frame at 60 frames a second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "DrawWalk.h"

#include "battle/BattleFixture.h"
#include "ccb/chat/CCBPopupChatMain.h"
#include "core/Object.h"
#include "figures/Figures.h"
#include "input/TouchDispatcher.h"
#include "player/chat/ChatMgr.h"
#include "protocol/UserProto.pb.h"

namespace {

// Builds one fixed conversation, then opens, fills, draws, scrolls and closes the chat window on a
// bare stage node, round after round. Each round gives two times, one for opening and one for a
// scrolled frame, and the median of each becomes its own row in the figures. The rounds share the
// stage, the history and the process's caches, so each round has to leave the stage empty for the
// next.
constexpr double kMostMs = 16.0;
constexpr int kLines = 200;
constexpr int kRounds = 5;

// Sender and text vary on cycles of two and three, so the same mix returns every six lines; of the
// 200 lines, 67 carry the Chinese text and 133 the English one.
pb::PbChatMessageList history() {
    pb::PbChatMessageList list;
    list.set_page(0);
    for (int i = 0; i < kLines; ++i) {
        pb::PbChatMessage* line = list.add_chats();
        line->set_senderid(i % 2 == 0 ? 90001 : 0);
        line->set_sendername("Rowan");
        line->set_message(i % 3 == 0 ? "今天去草地小路打史萊姆吧 /f3/"
                                     : "See you at the mill wheel at dusk, bring rope.");
        line->set_sendtype(4);
        line->set_sendercharacterid(0);
        line->set_gender(0);
    }
    return list;
}

double msSince(std::chrono::steady_clock::time_point began) {
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - began;
    return spent.count();
}

struct Round {
    double open = 0, scroll = 0;
};

// The window is created inside the first timed span, so building it counts as opening. Closing it
// and draining the pool come after the second span and count in neither.
Round oneRound(engine::Node* stage, const pb::PbChatMessageList& lines) {
    Round round;
    const auto began = std::chrono::steady_clock::now();
    engine::Ref<CCBPopupChatMain> chat = CCBPopupChatMain::createView();
    // Negative times mark a failed open, which no real measurement can give; the stage has not
    // been touched yet.
    if (!chat) return {-1, -1};
    stage->addChild(chat);
    chat->refreshFriendChat(&lines);
    drawwalk::drawWithoutRasterising(stage);
    round.open = msSince(began);
    engine::ScrollView* list = chat->getScrollView(CCBPopupChatMain::kPrivateTab);
    const auto scrolled = std::chrono::steady_clock::now();
    // Moves relative to the current offset, so the step is 12 wherever the list came to rest after
    // filling.
    list->setContentOffset({0, list->getContentOffset().y - 12});
    chat->update(1.0f / 30);
    drawwalk::drawWithoutRasterising(stage);
    round.scroll = msSince(scrolled);
    stage->removeChild(chat, true);
    chat = nullptr;
    engine::AutoreleasePool::instance().drain();
    return round;
}

void BM_ChatWithHistory(benchmark::State& state) {
    drawwalk::useSampleScreens();
    battletest::useSampleBattleData();
    engine::Ref<engine::Node> stage = engine::Node::create();
    const pb::PbChatMessageList lines = history();
    // The median of a few rounds, after a first that fills the picture and text caches, as the screens' figure is
    // taken.
    Round median;
    for (auto _ : state) {
        oneRound(stage, lines);
        std::vector<Round> rounds;
        for (int i = 0; i < kRounds; ++i) rounds.push_back(oneRound(stage, lines));
        // Sorted once per measure, so the two medians may come from different rounds; with five
        // rounds the middle is index 2.
        std::sort(rounds.begin(), rounds.end(), [](const Round& a, const Round& b) { return a.open < b.open; });
        median.open = rounds[kRounds / 2].open;
        std::sort(rounds.begin(), rounds.end(), [](const Round& a, const Round& b) { return a.scroll < b.scroll; });
        median.scroll = rounds[kRounds / 2].scroll;
    }
    // Runs ahead of the failure check, so both ways out clear the shared dispatcher and chat
    // manager.
    engine::TouchDispatcher::instance().removeAllDelegates();
    ChatMgr::instance()->clean();
    if (median.open < 0) {
        state.SkipWithError("the chat window was not made");
        benchfigures::add("chat with 200 lines", "the window was not made", "a measurement", false);
        return;
    }
    benchfigures::add("chat with 200 lines, opened and drawn", benchfigures::formatted("%.2f ms", median.open),
                      benchfigures::formatted("at most %.0f ms", kMostMs), median.open <= kMostMs);
    benchfigures::add("chat with 200 lines, a frame of scrolling", benchfigures::formatted("%.3f ms", median.scroll),
                      benchfigures::formatted("at most %.0f ms", kMostMs), median.scroll <= kMostMs);
}

// One iteration is enough, as its body already runs six rounds.
BENCHMARK(BM_ChatWithHistory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

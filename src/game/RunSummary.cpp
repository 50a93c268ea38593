// The game-over summary (see RunSummary.h).
#include "game/RunSummary.h"

#include "game/RunRecord.h"
#include "game/scene_contract.h"

namespace game {

using namespace engine;

void RunSummary::Describe(ClassBuilder<RunSummary>& c) {
    c.Name("RunSummary");
    c.Field("summaryText", &RunSummary::summaryText);
    c.Field("newBestText", &RunSummary::newBestText);
    c.Field("record", &RunSummary::record);
    c.Check([](const RunSummary& s) -> std::string {
        if (!s.summaryText) return "summaryText: needs the text of the run's line";
        if (!s.newBestText) return "newBestText: needs the text shown when a record fell";
        return "";
    });
}

void RunSummary::Start() {
    // GameManager renames a second copy of itself in Awake, so this name leads to the live run
    // state. Without one, record stays empty and Update does nothing.
    ObjectRef runState = Find(kNameGameManager);
    if (runState) record = Ref<RunRecord>(runState->GetComponent<RunRecord>());
}

void RunSummary::Update() {
    if (!record) return;
    // Finish does nothing after its first success, so it does not matter whether this Update or
    // RunRecord's runs first.
    record->Finish();  // the frame of the death shows it already
    if (!record->ended) return;
    summaryText->text = RunLine(record->level, record->seconds, record->gold);
    std::string beaten;
    // Fixes the order in which beaten records are named. With newLevel and newGold set, the loop
    // builds "level, gold" and the text reads "New best: level, gold!".
    const std::pair<bool, const char*> records[] = {
        {record->newLevel, "level"}, {record->newTime, "time"}, {record->newGold, "gold"}};
    for (auto [fell, name] : records)
        if (fell) beaten += (beaten.empty() ? "" : ", ") + std::string(name);
    newBestText->text = beaten.empty() ? "" : "New best: " + beaten + "!";
    // With no record beaten the text's object is switched off, not just left blank.
    newBestText->gameObject().SetActive(!beaten.empty());
}

}  // namespace game

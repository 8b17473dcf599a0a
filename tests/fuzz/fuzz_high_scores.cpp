// The lite high-score reply and the hover text built from it, as the high-score panel does: every
// field of every skill line, the level caption, the rank and experience texts and the experience
// still needed. Properties: no crash; a bounded number of failures per field and per hover however
// high the level (the experience curve stops at its first overflow); short results.

#include "FuzzSupport.h"
#include "core/HighScoreText.h"
#include "core/mdlRuneScape.h"

using namespace mdlRuneScape;
using namespace HighScoreText;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const LitePage lite(fuzz::text(data, size));
    for (int32_t i = -1; i <= kSkillCount; ++i) {
        fuzz::failures() = 0;
        const QString rank = GetRank(i, lite), level = GetLvl(i, lite), experience = GetXp(i, lite);
        FUZZ_CHECK(fuzz::failures() <= 3);
        for (const QString *field : {&rank, &level, &experience})
            FUZZ_CHECK(field->size() <= 32);
        if (lite.saysNotFound())
            FUZZ_CHECK(rank.isEmpty() && level.isEmpty() && experience.isEmpty());

        fuzz::failures() = 0;
        vb::Procedure hover("fuzz.lblLevel_MouseMove", i);
        QString caption, shown;
        hover.step([&] { caption = levelCaption(level); });
        hover.step([&] { shown = shownField(rank) + shownField(experience); });
        hover.step([&] { shown += nextLevelText(i, caption, experience); });
        // Each step once, the curve's walk and its last statement once each.
        FUZZ_CHECK(fuzz::failures() <= 5);
        FUZZ_CHECK(caption.size() <= 40 && shown.size() <= 120);
    }
    return 0;
}

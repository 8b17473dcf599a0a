#include "panels/SkillPictures.h"

#include "core/mdlRuneScape.h"

#include <QString>

// The resources live in this layer's static library; the program links them in through here.
static void initSkillPictures() { Q_INIT_RESOURCE(SkillPictures); }

namespace SkillPictures {

QPixmap picture(int32_t index)
{
    // The file of each skill, by skill index (0 Overall and the mini-games have none).
    static const char *const files[] = {nullptr,      "attack",  "defence",   "strength", "hitpoints", "ranged",    "prayer",
                                        "magic",      "cooking", "woodcutting", "fletching", "fishing", "firemaking", "crafting",
                                        "smithing",   "mining",  "herblore",  "agility",  "thieving",  "slayer",    "farming",
                                        "runecrafting", "hunter", "construction"};
    static_assert(std::size(files) == mdlRuneScape::Construction + 1);
    static const bool ready = [] {
        initSkillPictures();
        return true;
    }();
    (void)ready;
    if (index < 1 || index > mdlRuneScape::Construction)
        return {};
    return QPixmap(QStringLiteral(":/skills/%1.png").arg(QLatin1String(files[index])));
}

} // namespace SkillPictures

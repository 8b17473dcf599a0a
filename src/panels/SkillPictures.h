#pragma once
// The program's own skill pictures (16 x 16, drawn for the dark panels by
// scripts/draw-skill-pictures.py and built in as one resource), by skill index.

#include <QPixmap>
#include <cstdint>

namespace SkillPictures {

// The picture of a skill, 1 (Attack) to 23 (Construction); an empty picture for any other index.
QPixmap picture(int32_t index);

} // namespace SkillPictures

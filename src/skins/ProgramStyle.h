#pragma once
// The program's style of the standard controls: Fusion, so theme colours show the same on every
// desktop, with one change: the tick of an enabled check box and the dot of an enabled option
// button stand out from their box by the rule of button captions (at least 3:1, as
// vb::readableTextColour has it) by most of their pixels. Fusion draws a mark antialiased, and a
// dot part-transparent, so it is judged as drawn: when the median contrast of the pixels the
// mark changes is below 3:1, the mark is drawn in black or white, whichever stands out more from
// the box. A theme with dark text keeps its own tick colour.

namespace skins {

// Makes the program's style the application's; call it once the application exists.
void useProgramStyle();

} // namespace skins

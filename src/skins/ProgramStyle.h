#pragma once
// The program's style of the standard controls: Fusion, so theme colours show the same on every
// desktop, with one change: the tick of an enabled check box and the dot of an enabled option
// button are drawn readable on their box, by the rule of button captions
// (vb::readableTextColour): a tick that would stand out less than 3:1 is drawn black or white.
// A theme with dark text keeps its own tick colour.

namespace skins {

// Makes the program's style the application's; call it once the application exists.
void useProgramStyle();

} // namespace skins

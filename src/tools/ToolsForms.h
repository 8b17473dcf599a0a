#pragma once

// Registers the game information tool windows with the window registry.
void registerToolsForms();

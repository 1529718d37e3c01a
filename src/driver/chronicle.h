// The closing screen of the default eclipse: the chronicle's nine lines in
// vector font 1 over the last frame, and their source at row 24.
#pragma once

void show_chronicle();

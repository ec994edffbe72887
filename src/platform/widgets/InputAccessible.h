// What a screen reader hears as the name of an input (an edit, a spin box, a
// combo box, a list or a grid) or a push button: HeardName, with everything
// else Qt's, but a button's press, which clicks once the reader has its
// answer.
#pragma once

// Once per program, before any window is built.
void InstallInputAccessibility();

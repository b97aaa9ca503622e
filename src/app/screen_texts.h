// The texts the screen shows of its own (the menu of a window's background, which offers its
// colour and font), in the language of the module.
#pragma once

// Gives the window model the screen's texts from the strings of the language module
// (languageModuleHandle); a string the module lacks leaves the English one.
void giveScreenTexts();

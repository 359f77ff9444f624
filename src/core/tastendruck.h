#pragma once
// A hook on the character keys of an entry box, for what a window does on every key typed.
#include <functional>

class QWidget;

// Runs `handler` for every character key pressed in `box`, also for one its key filter then
// swallows or one that leaves the text as it was. Install it after the box's key filter
// (tastenfiltersetzen), so it sees the key first.
void beitastendruck(QWidget* box, std::function<void()> handler);

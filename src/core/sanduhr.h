#pragma once
// The wait cursor. A `Sanduhr` shows it while it lives (one inside another keeps it on);
// `sanduhrzeigen` turns it on for an opener until the window it opens takes it away;
// `normalzeiger` takes every wait cursor away.
class Sanduhr {
public:
    Sanduhr();
    ~Sanduhr();
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
    // Ends the wait cursor before the end of the scope (before a message, say).
    void beenden();

private:
    bool an_ = false;
};

void sanduhrzeigen();
void normalzeiger();

// Whether the developer keyboard shortcuts act (N: next level; H, E, S on the money counter; ...).
// Off for players: on a desktop everyone has a keyboard, and H would erase their progress. The app
// turns it on for --developer. Not reset with a new run, since it comes from the command line.
#pragma once

struct DeveloperMode {
    static inline bool DeveloperKeys = false;
};

// MatchStarter.h: starts a match directly, without the menus and the loading screen: the
// desktop host's "--match N:M" and "--autoplay" options.
#pragma once

namespace engine {
class Scene;
}

class GameScene;

class MatchStarter {
public:
    // A match of the user's character `user` against the computer's character `opponent`
    // (both 0 to 9). The user's choice is stored as the chosen character, the rest of the
    // user's equipment is as stored and the opponent's as drawn. The match atlases are
    // loaded here, as the loading screen would, and the first-play tutorial is marked as
    // seen (in memory; it is written with the next flush of the settings). With `autoplay`
    // the built-in bot plays the user's side, its choices seeded by `botSeed`. With `versus`
    // a person plays player 2 (GameScene::setVersus).
    // Null, with a log line, for a character number out of range.
    static engine::Scene* scene(int user, int opponent, bool autoplay, unsigned botSeed = 1, bool versus = false);

    // Loads the picture atlases of a match between the two characters and notes them in the
    // game data, as the match loading screen does.
    static void loadMatchAtlases(int user, int opponent);

    // The match in `scene`, null if it holds none.
    static GameScene* matchIn(engine::Scene* scene);
    // Whether the running scene's match has ended (false when no match runs).
    static bool isMatchOver();
};

// RallyLaunch.h: the numbers of the rally's launches, named in one place: how hard and how
// high a clear, a lob and a smash send the shuttlecock. Speeds are in metres a second of the
// physics world (the velocity set on the shuttlecock's body), places in design points. The
// integer ones are spreads and bases of the match's draws (draw % spread + base).
#pragma once

namespace rally {

// A clear (a hit on the ground): vx = (centre - hitter's x) x kClearSpeedPerPoint + kClearSpeed
// towards the other side, vy = draw % kClearLiftSpread + kClearLift. Player 1's clear is
// scaled by kPlayer1ClearSpeedScale and kPlayer1ClearLiftScale.
constexpr float kClearSpeedPerPoint = 0.05f;
constexpr float kClearSpeed = 35.f;
constexpr int kClearLiftSpread = 30;
constexpr int kClearLift = 55;
constexpr float kPlayer1ClearSpeedScale = 1.1f;
constexpr float kPlayer1ClearLiftScale = 0.9f;
// A smash that turns into a lob: the clear's speed, a lower lift.
constexpr int kLobLift = 50;

// A smash (a hit in the air): its speed is the hitter's power + kSmashSpeedPerSkill x
// (skill + 1), aimed from the hitter at the point kSmashAimHeight high on the centre line, the
// aim spread by kSmashAimSpread x (kSmashAimHandling - handling) degrees either way.
constexpr float kSmashSpeedPerSkill = 3.f;
constexpr float kSmashAimHeight = 300.f;
constexpr float kSmashAimSpread = 0.1f;
constexpr float kSmashAimHandling = 50.f;
// How far in front of its starting place (kSmashStartReach from the centre) the hitter is,
// 0 to kSmashFrontMost points; in front, a smash drives flat.
constexpr float kSmashStartReach = 300.f;
constexpr float kSmashFrontMost = 70.f;
// Player 1's smash: placed with chance kSmashPlaced + (skill + 1) / 20 (a whole-number
// division, as the rules have it); a placed smash in front is a lob with chance
// kSmashPlacedLob, else it drives with the spreads below; any other smash is a lob with
// chance kSmashTailLob, else it rises.
constexpr double kSmashPlaced = 0.6;
constexpr double kSmashPlacedLob = 0.1;
constexpr double kSmashTailLob = 0.2;
constexpr int kSmashPlacedSpeedSpread = 25;
constexpr int kSmashPlacedDropSpread = 10;
constexpr float kSmashPlacedReachDivisor = 4.4f;
constexpr float kSmashPlacedReachLift = 0.5f;
constexpr float kSmashTailSpeed = 10.f;
constexpr float kSmashTailLift = 20.f;
constexpr int kSmashTailSpeedSpread = 20;
constexpr int kSmashTailLiftSpread = 10;
constexpr float kSmashTailReachDivisor = 5.f;

}  // namespace rally

// How well a play serves its demo, judged from the state a frame leaves: the theme's mode above all, then
// the gauges that lead to it and away from it, the demo's own events, and a place on the field that keeps
// the player busy in the active demo and near the blue gems in the passive one. The larger the better;
// staying alive is judged apart and comes first.
#pragma once

#include "tools/record_demo/demo_theme.h"
#include "tools/record_demo/demo_watch.h"

class Drev;

double DemoGoal(const DemoSpec& spec, const Drev& drev, const DemoOutcome& seen);

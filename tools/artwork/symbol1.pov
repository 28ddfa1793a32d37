// A magenta three-door compact off-roader, front left at three-quarters, in a
// dark grey studio.
#version 3.7;
#include "scene.inc"
#include "car.inc"
CarCamera(52, 11, 13.6, <0.25, 0.72, 0>, 25)
Studio(rgb 0.2, rgb 0.13, rgb 0.06, 1)
object { OffRoader(rgb <0.75, 0.03, 0.45>, true) }

// The white saloon, front left at three-quarters, in a dark grey studio.
// symbol0.jpg is this picture reduced, so the car keeps clear of the lower
// and right edges that the reels cut off.
#version 3.7;
#include "scene.inc"
#include "car.inc"
CarCamera(55, 11, 13.4, <0.3, 0.74, 0>, 25)
Studio(rgb 0.2, rgb 0.13, rgb 0.06, 1)
object { Saloon(rgb <0.9, 0.9, 0.88>, false) }

// A silver five-door hatchback from the side, facing left, on snow in a
// sunlit birch wood.
#version 3.7;
#include "scene.inc"
#include "car.inc"
CarCamera(90, 7, 13.8, <0.45, 0.95, 0>, 25)
BirchWood(7)
object { Hatchback(rgb <0.72, 0.74, 0.76>, true) }

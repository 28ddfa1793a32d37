// A grey-blue saloon, front left at three-quarters, on a road under a misty sky.
#version 3.7;
#include "scene.inc"
#include "car.inc"
CarCamera(55, 7, 13.4, <-0.05, 0.7, -1.6>, 25)
MistyRoad()
object { Saloon(rgb <0.3, 0.38, 0.5>, true) translate z * -1.6 }

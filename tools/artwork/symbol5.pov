// The gold saloon from the side, facing right, in a light grey studio.
#version 3.7;
#include "scene.inc"
#include "car.inc"
CarCamera(-90, 6, 15, <0.2, 0.95, 0>, 25)
Studio(rgb 0.75, rgb 0.7, rgb 0.62, 1.2)
object { Saloon(rgb <0.8, 0.6, 0.25>, true) }

// The gold saloon from the side, facing right, in a light grey studio.
#version 3.7;
#include "scene.inc"
#include "car.inc"
CarCamera(-90, 6, 13.8, <0.2, 0.9, 0>, 25)
Studio(rgb 0.62, rgb 0.68, rgb 0.6, 0.85)
object { Saloon(rgb <0.85, 0.6, 0.18>, true) }

// The gold saloon of symbol 5, front right at three-quarters, on a grey studio
// background that lightens towards the top.
#version 3.7;
#include "scene.inc"
#include "car.inc"
// The game window shows this 800 x 400 picture at 392 x 168.
#declare CarAspect = 392 / 168;
CarCamera(-50, 10, 14, <-0.1, 0.72, 0>, 25.5)
Studio(rgb 0.35, rgb 0.3, rgb 0.75, 1.1)
object { Saloon(rgb <0.85, 0.6, 0.18>, true) }

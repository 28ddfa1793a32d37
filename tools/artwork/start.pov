// The casino collage of the start window, on white: balloons on the left, a
// roulette wheel behind and a smaller one at the lower right, a green gaming
// table, two red dice in front and a fan of cards fading out to the right.
#version 3.7;
#ifndef (Preview) #declare Preview = 0; #end
#declare AreaN = (Preview ? 2 : 4);

global_settings { assumed_gamma 1.0 max_trace_level 8 }

camera {
    location <0, 8, -10.5>
    look_at <-0.3, 0.7, 0>
    right x * image_width / image_height
    angle 50
}
background { color rgb 1 }
light_source {
    <-4, 12, -8> color rgb 1.25
    area_light x * 3, z * 3, AreaN, AreaN adaptive 1 jitter circular orient
}
light_source { <6, 6, -6> color rgb 0.45 shadowless }

#declare Gloss = finish { ambient 0 diffuse 0.7 specular 0.7 roughness 0.004 reflection { 0.03, 0.2 fresnel on } conserve_energy }

// The gaming table: green felt in a wooden rim, with a chalked betting line.
#declare Felt = texture {
    pigment { color rgb <0.02, 0.36, 0.1> }
    normal { granite 0.08 scale 0.03 }
    finish { ambient 0 diffuse 0.85 }
}
union {
    difference {
        superellipsoid { <0.15, 0.15> scale <3.6, 0.25, 2.0> }
        box { <-3.35, 0.05, -1.75>, <3.35, 1, 1.75> }
        texture {
            pigment { wood turbulence 0.2 color_map { [0 rgb <0.35, 0.14, 0.05>] [1 rgb <0.5, 0.22, 0.08>] } scale 0.2 rotate y * 90 }
            finish { Gloss }
        }
    }
    box { <-3.36, -0.1, -1.76>, <3.36, 0.06, 1.76> texture { Felt } }
    difference {
        cylinder { <0.4, 0.061, -0.2>, <0.4, 0.062, -0.2>, 1.5 }
        cylinder { <0.4, 0.06, -0.2>, <0.4, 0.07, -0.2>, 1.45 }
        texture { pigment { color rgb 0.9 } finish { ambient 0 diffuse 0.8 } }
    }
    rotate y * -8
    translate <0.2, -0.3, 0.5>
}

// A roulette wheel: a wooden bowl, the red and black pockets round a green zero,
// a cone in the middle with a four-armed turret.
#macro Roulette()
    union {
        difference {
            cylinder { <0, 0, 0>, <0, 0.3, 0>, 1.0 }
            cone { <0, 0.08, 0>, 0.6, <0, 0.31, 0>, 0.92 }
            texture {
                pigment { wood color_map { [0 rgb <0.32, 0.12, 0.04>] [1 rgb <0.45, 0.2, 0.07>] } scale 0.15 }
                finish { Gloss }
            }
        }
        cone {
            <0, 0.085, 0>, 0.74, <0, 0.14, 0>, 0.42
            texture {
                pigment {
                    radial frequency 1
                    color_map {
                        #local K = 0;
                        #while (K < 37)
                            #if (K = 0)
                                #local C = rgb <0, 0.5, 0.1>;
                            #elseif (mod(K, 2))
                                #local C = rgb <0.75, 0.02, 0.02>;
                            #else
                                #local C = rgb 0.03;
                            #end
                            [K / 37 color C] [(K + 1) / 37 - 0.0001 color C]
                            #local K = K + 1;
                        #end
                    }
                }
                finish { Gloss }
            }
        }
        cone { <0, 0.14, 0>, 0.42, <0, 0.26, 0>, 0.12 texture { pigment { wood color_map { [0 rgb <0.4, 0.18, 0.06>] [1 rgb <0.55, 0.26, 0.1>] } scale 0.1 } finish { Gloss } } }
        #local Gold = texture { pigment { color rgb <0.85, 0.7, 0.35> } finish { ambient 0 diffuse 0.4 specular 0.9 roughness 0.003 metallic reflection { 0.4 metallic } } }
        cylinder { <0, 0.2, 0>, <0, 0.45, 0>, 0.035 texture { Gold } }
        #local K = 0;
        #while (K < 4)
            cylinder { <0, 0.4, 0>, <0.3, 0.4, 0>, 0.02 rotate y * (K * 90 + 20) texture { Gold } }
            sphere { <0.3, 0.4, 0>, 0.04 rotate y * (K * 90 + 20) texture { Gold } }
            #local K = K + 1;
        #end
        // The ball resting in a pocket.
        sphere { <0.62, 0.13, 0>, 0.035 rotate y * 40 texture { pigment { color rgb 1 } finish { Gloss } } }
    }
#end

object { Roulette() scale 1.9 rotate x * -22 translate <0.9, 1.2, 3.4> }
object { Roulette() scale 1.15 rotate x * -18 rotate y * 25 translate <3.7, 0.1, -2.6> }

// Balloons on strings, tied together below the bunch.
#declare Tie = <-3.6, -0.6, -1.3>;
#macro Balloon(Where, Colour)
    union {
        sphere { 0, 1 scale <0.62, 0.74, 0.62> translate Where texture { pigment { color Colour } finish { Gloss } } }
        cone { Where - y * 0.7, 0.02, Where - y * 0.8, 0.08 texture { pigment { color Colour } finish { Gloss } } }
        cylinder { Where - y * 0.78, Tie, 0.012 texture { pigment { color rgb 0.5 } } }
    }
#end
Balloon(<-3.9, 3.6, 1.4>, rgb <0.9, 0.05, 0.05>)
Balloon(<-2.8, 3.9, 1.8>, rgb <1.0, 0.8, 0.05>)
Balloon(<-4.6, 2.6, 0.6>, rgb <0.05, 0.3, 0.9>)
Balloon(<-3.3, 2.7, 0.2>, rgb <0.1, 0.65, 0.15>)
Balloon(<-2.2, 2.9, 0.8>, rgb <0.65, 0.1, 0.75>)
Balloon(<-4.2, 1.6, -0.4>, rgb <1.0, 0.45, 0.05>)

// Two red dice in front, with white pips.
#macro Die(Spin)
    #local P = 0.3;
    #local Pip = sphere { 0, 0.085 texture { pigment { color rgb 1 } finish { ambient 0 diffuse 0.8 } } }
    difference {
        superellipsoid { <0.22, 0.22> scale 0.5 texture { pigment { color rgb <0.8, 0.02, 0.03> } finish { Gloss } } }
        // One on top, two in front, three on the right.
        object { Pip translate y * 0.5 }
        object { Pip translate <-P, P, -0.5> }
        object { Pip translate <P, -P, -0.5> }
        object { Pip translate <0.5, P, -P> }
        object { Pip translate <0.5, 0, 0> }
        object { Pip translate <0.5, -P, P> }
        cutaway_textures
        rotate y * Spin
    }
#end
object { Die(28) translate <-1.0, 0.5, -2.9> }
object { Die(-20) scale 0.95 translate <0.3, 0.47, -3.3> }

// A fan of cards, each one fainter towards the right.
#macro Card(Fade, Red)
    #local Ink = <0.05, 0.05, 0.05> + Red * <0.75, -0.03, 0>;
    union {
        box { <-0.6, 0, -0.85>, <0.6, 0.012, 0.85> texture { pigment { color rgb 1 transmit Fade } finish { ambient 0 diffuse 0.8 } } }
        // Border and a big pip in the middle.
        difference {
            box { <-0.52, 0.013, -0.77>, <0.52, 0.014, 0.77> }
            box { <-0.49, 0, -0.74>, <0.49, 0.02, 0.74> }
            texture { pigment { color Ink transmit Fade } finish { ambient 0 diffuse 0.8 } }
        }
        prism {
            0.013, 0.015, 5, <0, 0.3>, <0.22, 0>, <0, -0.3>, <-0.22, 0>, <0, 0.3>
            texture { pigment { color Ink transmit Fade } finish { ambient 0 diffuse 0.8 } }
        }
        prism {
            0.013, 0.015, 5, <-0.38, 0.62>, <-0.31, 0.52>, <-0.38, 0.42>, <-0.45, 0.52>, <-0.38, 0.62>
            texture { pigment { color Ink transmit Fade } finish { ambient 0 diffuse 0.8 } }
        }
        no_shadow
    }
#end
#declare K = 0;
#while (K < 6)
    object {
        Card(min(K * 0.17, 0.92), (mod(K, 2) = 0))
        translate z * 1.2
        rotate y * (-K * 15 + 10)
        rotate x * -30
        translate <3.0 + K * 0.05, 1.4 + K * 0.015, -1.0>
    }
    #declare K = K + 1;
#end

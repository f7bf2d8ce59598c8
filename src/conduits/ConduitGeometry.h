#pragma once

// Hydraulic geometry of the conduits that are not a filled round pipe.
// All lengths are in one and the same unit; the area comes out in that unit
// squared. The equivalent (hydraulic) diameter is 4 x area / wetted
// perimeter, where a free liquid surface is not part of the perimeter.
struct SConduitGeometry {
    double dEquivDiameter = 0.0;
    double dArea = 0.0;
};

// Full rectangular duct of width w and height h.
SConduitGeometry DuctGeometry(double w, double h);

// Full annulus between an outer diameter od and an inner diameter id.
SConduitGeometry AnnulusGeometry(double od, double id);

// Round pipe of diameter d running filled to height h above its bottom.
SConduitGeometry RoundGeometry(double d, double h);

// Open trapezoidal trough: bottom width w, liquid height h, sides sloping
// outwards at angleDeg degrees from the horizontal (90 = open rectangle).
SConduitGeometry TroughGeometry(double w, double h, double angleDeg);

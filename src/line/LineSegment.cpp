/*
 * Starts a segment level, so without a given elevation it adds no static head.
 */
#include "line/LineSegment.h"

CLineSegment::CLineSegment() : m_dElevation(0) {}

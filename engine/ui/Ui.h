// Everything of the interface toolkit that game code uses, in one include.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollStrip.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"

// Precompiled for the libraries with widgets.
#pragma once
#include "platform/pch_core.h"
#ifdef __cplusplus
#include <QtWidgets/QtWidgets>
#endif

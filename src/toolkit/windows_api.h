// The one way the toolkit includes <windows.h>: Unicode, and without the macros that would
// rename the toolkit's own members (TCanvas::TextOut, RegisterClass, TApplication::MessageBox).
//
// Code that includes a toolkit header calls the wide Win32 functions by their W names
// (MessageBoxW, RegisterClassExW, TextOutW), which the whole program does anyway.
#pragma once

#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif

#include <windows.h>
#include <commctrl.h>

#undef RegisterClass
#undef TextOut
#undef MessageBox
#undef DrawText
#undef GetObject

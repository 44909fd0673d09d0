// OnlineLobby.cpp: the platform's lobby, if any.
#include "services/OnlineLobby.h"

namespace {
OnlineLobby* g_lobby = nullptr;
}  // namespace

OnlineLobby* OnlineLobby::current() { return g_lobby; }
void OnlineLobby::setCurrent(OnlineLobby* lobby) { g_lobby = lobby; }

#pragma once
// A name server that never answers, for the names under stall.test: the program that links
// StallingResolver.cpp has a getaddrinfo of its own, which the libraries' calls (curl's resolver
// thread among them) reach before the C library's. It holds a call for such a name until release(),
// at the latest for a minute, and then fails it as a name that does not exist; every other name
// goes to the C library's getaddrinfo. Whatever is still held is let go when the program exits.

namespace stall {

inline constexpr const char *kDomain = "stall.test";

// The calls for names under stall.test so far.
int calls();
// Those still held now.
int held();
// Lets every held call go and waits (a few seconds at most) until they have returned; later calls
// are held again.
void release();

} // namespace stall

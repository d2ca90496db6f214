/*
 * Defines an empty type; unlike Low.cpp, this header includes nothing.
 */
#pragma once
struct Low {};

/*
 * Defines an empty struct that High derives from, and includes nothing.
 */
#pragma once
struct Low {};

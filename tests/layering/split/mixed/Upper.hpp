/*
 * Defines an empty type and includes nothing; mixed/Base.hpp includes this header.
 */
#pragma once
struct Upper {};

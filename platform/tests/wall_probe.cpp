// Includes the one header that its build names, to show whether its target may see it.
#include WALL_PROBE_HEADER

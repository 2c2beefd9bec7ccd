// A folder no library holds: refused until the build gives it a place.

// Placeholder until the first unit tests land.

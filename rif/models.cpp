// The model table: filled in with the data model foundation.

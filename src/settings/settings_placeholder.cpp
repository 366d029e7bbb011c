// Library settings: sources land here.

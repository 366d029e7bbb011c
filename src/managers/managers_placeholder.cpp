// Library managers: sources land here.

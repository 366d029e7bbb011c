// Library auth: sources land here.

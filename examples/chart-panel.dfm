object ChartPanelForm: TForm
  Width = 480
  Height = 320
  Color = clWindow
  object ChartPanel1: TPXChartPanel
    Left = 0
    Top = 0
    Width = 480
    Height = 320
    BevelOuter = bvLowered
    Gradient.StartColor = clWhite
    Gradient.EndColor = clSkyBlue
    BottomAxis.Minimum = 0
    BottomAxis.Maximum = 12
    BottomAxis.Title.Text = 'Month'
    LeftAxis.Minimum = 0
    LeftAxis.Maximum = 500
    LeftAxis.Title.Text = 'Orders'
    RightAxis.Visible = False
    TopAxis.Visible = False
    Header.Text = 'Orders per month'
    Header.Font.Size = 12
    Footer.Text = 'Headless rendering of a chart panel with its parts'
    Legend.Fixed = True
    Legend.Lines.Strings = (
      'North'
      'South'
      'West')
  end
end
